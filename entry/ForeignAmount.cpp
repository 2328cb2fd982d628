#include "entry/ForeignAmount.h"

#include "entry/SaveMessages.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"
#include "settings/ExchangeRates.h"

namespace fdx {

namespace {

// The question is formatted into a buffer of 200 units, terminator included.
constexpr qsizetype kQuestionCapacity = 199;

void ShowError(const char16_t* text, const QString& title = QString::fromUtf16(kErrorTitle))
{
    CurrentPrompt().showMessage(QString::fromUtf16(text), title, PromptIcon::Error);
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

HRESULT ConvertForeignAmount(QStringView foreign, QStringView home, QStringView typed, const ConfigureRate& configure,
                             MoneyAmount& amount)
{
    double rate = 0.0;
    while (FAILED(GetExchangeRate(foreign, home, rate))) {
        if (!CurrentPrompt().askYesNo(
                QStringLiteral("You have not yet configured an exchange rate for that currency.  Configure now?"),
                QStringLiteral("Exchange Rate"), PromptIcon::Question))
            return E_FAIL;
        if (!configure || FAILED(configure(foreign)))
            return FailUnableToSave();
    }

    double typedAmount = 0.0;
    if (!ScanNumber(typed, typedAmount)) {
        ShowError(u"No exchange rate information available for this conversion.");
        return FailUnableToSave();
    }
    const double converted = typedAmount * rate;
    const QString f = foreign.toString();
    const QString h = home.toString();
    const QString question = QStringLiteral("Exchange rate from %1 to %2 is 1 to %3.  %4 %5 becomes %6 %7.  "
                                            "Ready to save expense in local currency as %8 %9?")
                                 .arg(f, h, Fixed(rate, 3), typed.toString(), f, Fixed(converted, 2), h, Fixed(converted, 2), h)
                                 .left(kQuestionCapacity);
    if (!CurrentPrompt().askYesNo(question, QStringLiteral("Conversion"), PromptIcon::Question))
        return E_FAIL;

    MoneyAmount result;
    if (FAILED(SplitAmount(converted, result))) {
        ShowError(u"Unable to convert transaction amount.", QStringLiteral("Conversion"));
        return FailUnableToSave();
    }
    amount = result;
    return S_OK;
}

} // namespace fdx
