#include "entry/gui/AmountField.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace fdx {
namespace {

constexpr int kMaxAmountChars = 10;

// Only ASCII digits: the amount parser reads "%f" in the C locale, which knows no others.
bool IsAmountChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// Control characters (backspace, the ones shortcuts carry) are not text, so they pass.
bool RefusedText(const QString& text)
{
    for (QChar c : text) {
        if (c.isPrint() && !IsAmountChar(c))
            return true;
    }
    return false;
}

// Judges typed characters only, as a key filter would: text set by the program or pasted
// is left alone.
class AmountFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && RefusedText(static_cast<QKeyEvent*>(event)->text()))
            return true;
        // An on-screen keyboard commits its characters through the input method.
        if (event->type() == QEvent::InputMethod && RefusedText(static_cast<QInputMethodEvent*>(event)->commitString()))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void SetUpAmountField(QLineEdit* edit)
{
    edit->setMaxLength(kMaxAmountChars);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->installEventFilter(new AmountFilter(edit));
}

} // namespace fdx
