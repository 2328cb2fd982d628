/*
 * Lays out two buttons at opposite ends of a bar and passes their clicks on as the bar's own
 * signals. Both start hidden, and a key appears once its setter has given it a text, a name and a
 * function key through SetKey.
 */
#include "widgets/SoftKeyBar.h"

#include "widgets/CommandProperty.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace fdx {

SoftKeyBar::SoftKeyBar(QWidget* parent)
    : QWidget(parent)
    , m_left(new QPushButton(this))
    , m_right(new QPushButton(this))
{
    setObjectName(QStringLiteral("softKeyBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_left);
    // The stretch takes up the spare width and keeps the keys at the edges, even while one is
    // hidden.
    layout->addStretch(1);
    layout->addWidget(m_right);
    for (QPushButton* key : { m_left, m_right }) {
        key->setMinimumSize(96, 36);
        // Inside a dialog a push button is otherwise auto-default, and Enter could press it.
        key->setAutoDefault(false);
        key->hide();
    }
    connect(m_left, &QPushButton::clicked, this, &SoftKeyBar::leftPressed);
    connect(m_right, &QPushButton::clicked, this, &SoftKeyBar::rightPressed);
}

namespace {

void SetKey(QPushButton* key, const QString& text, const QString& objectName, std::optional<int> command, Qt::Key function)
{
    key->setText(text);
    // After the text, which replaces a button's shortcut with its mnemonic. F1 and F2 are the
    // soft keys of handsets with a keyboard.
    key->setShortcut(function);
    key->setObjectName(objectName);
    // The property is written only when a command is given.
    if (command)
        SetCommand(key, *command);
    key->show();
}

} // namespace

void SoftKeyBar::setLeftKey(const QString& text, const QString& objectName, std::optional<int> command)
{
    SetKey(m_left, text, objectName, command, Qt::Key_F1);
}

void SoftKeyBar::setRightKey(const QString& text, const QString& objectName, std::optional<int> command)
{
    SetKey(m_right, text, objectName, command, Qt::Key_F2);
}

} // namespace fdx
