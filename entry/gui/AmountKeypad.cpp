#include "entry/gui/AmountKeypad.h"

#include "widgets/CommandProperty.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace fdx {
namespace {

// The 96-dpi pitch as it is: Qt scales device-independent pixels itself.
constexpr int kColumnStep = 30;
constexpr int kRowStep = 26;

struct KeypadKey {
    int column;
    int row;
    int command;
    const char* label;
    const char* objectName;
    Qt::Key key;
};

constexpr std::array<KeypadKey, 12> kKeys { {
    { 0, 0, 175, "1", "keypadKey1", Qt::Key_1 },
    { 1, 0, 176, "2", "keypadKey2", Qt::Key_2 },
    { 2, 0, 177, "3", "keypadKey3", Qt::Key_3 },
    { 0, 1, 178, "4", "keypadKey4", Qt::Key_4 },
    { 1, 1, 179, "5", "keypadKey5", Qt::Key_5 },
    { 2, 1, 180, "6", "keypadKey6", Qt::Key_6 },
    { 0, 2, 181, "7", "keypadKey7", Qt::Key_7 },
    { 1, 2, 182, "8", "keypadKey8", Qt::Key_8 },
    { 2, 2, 183, "9", "keypadKey9", Qt::Key_9 },
    { 0, 3, 184, "0", "keypadKey0", Qt::Key_0 },
    { 1, 3, 185, ".", "keypadKeyPoint", Qt::Key_Period },
    { 2, 3, 186, "BK", "keypadKeyBackspace", Qt::Key_Backspace },
} };

void SendKey(QWidget* target, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

AmountKeypad::AmountKeypad(QWidget* dialog, QLineEdit* amountField)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_field(amountField)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    if (amountField->hasFocus())
        show();
}

AmountKeypad::~AmountKeypad()
{
    remove();
}

void AmountKeypad::focusMoved(QWidget* now)
{
    const bool onKeypad = std::find(m_buttons.begin(), m_buttons.end(), now) != m_buttons.end();
    if (now && (now == m_field || onKeypad))
        show();
    else
        remove();
}

void AmountKeypad::show()
{
    if (!created()) {
        remove();
        create();
    }
    for (QPushButton* button : m_buttons) {
        button->show();
        button->raise();
    }
}

void AmountKeypad::remove()
{
    for (QPointer<QPushButton>& button : m_buttons) {
        delete button.data();
        button = nullptr;
    }
}

bool AmountKeypad::created() const
{
    return std::all_of(m_buttons.begin(), m_buttons.end(), [](const QPointer<QPushButton>& button) { return !button.isNull(); });
}

void AmountKeypad::create()
{
    // Under the field's bottom-left corner, taken once: the keypad does not follow the field.
    const QPoint origin = m_field->mapTo(m_dialog, QPoint(0, m_field->height()));
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const KeypadKey& key = kKeys[i];
        auto* button = new QPushButton(QString::fromLatin1(key.label), m_dialog);
        button->setObjectName(QLatin1String(key.objectName));
        SetCommand(button, key.command);
        // A screen reader would spell "BK" out.
        if (key.key == Qt::Key_Backspace)
            button->setAccessibleName(tr("Backspace"));
        // Enter in the amount field must not press the key that last had the focus.
        button->setAutoDefault(false);
        // A tap must leave the focus, and with it the selection, in the field: the key's
        // character then replaces the selection, as a typed one does.
        button->setFocusPolicy(Qt::NoFocus);
        // One pixel wider and higher than the pitch, so neighbours share their borders.
        button->setGeometry(
            origin.x() + key.column * kColumnStep, origin.y() + key.row * kRowStep, kColumnStep + 1, kRowStep + 1);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { press(i); });
        m_buttons[i] = button;
    }
}

void AmountKeypad::press(std::size_t index)
{
    if (!m_field)
        return;
    const KeypadKey& key = kKeys[index];
    // "BK" carries the backspace character, as a keyboard's Backspace does; the rest type their label.
    SendKey(m_field, key.key, key.key == Qt::Key_Backspace ? QStringLiteral("\b") : QString::fromLatin1(key.label));
    m_field->setFocus();
}

} // namespace fdx
