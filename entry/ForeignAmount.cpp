#include "entry/ForeignAmount.h"

#include "entry/SaveMessages.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"
#include "settings/ExchangeRates.h"

#include <cstdint>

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

// The amount as "%.2f" prints its value; a negative amount keeps its hundredths positive, so
// (-2, 50) is -1.50.
QString Fixed(const MoneyAmount& amount)
{
    const std::int64_t hundredths = std::int64_t { amount.whole } * 100 + amount.hundredths;
    const std::int64_t size = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(size % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

HRESULT ConvertForeignAmount(
    QStringView foreign, QStringView home, QStringView typed, const ConfigureRate& configure, MoneyAmount& amount)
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
    // The question shows what Yes stores: the product rounded into hundredths, where printing
    // the product itself can round the other way (0.50 at 0.85 is 0.42499... but stored as
    // 0.43). A product too large to store is shown as it is, and Yes then reports it.
    MoneyAmount result;
    const bool splits = SUCCEEDED(SplitAmount(converted, result));
    const QString shown = splits ? Fixed(result) : Fixed(converted, 2);
    const QString f = foreign.toString();
    const QString h = home.toString();
    const QString question = QStringLiteral("Exchange rate from %1 to %2 is 1 to %3.  %4 %5 becomes %6 %7.  "
                                            "Ready to save expense in local currency as %8 %9?")
                                 .arg(f, h, Fixed(rate, 3), typed.toString(), f, shown, h, shown, h)
                                 .left(kQuestionCapacity);
    if (!CurrentPrompt().askYesNo(question, QStringLiteral("Conversion"), PromptIcon::Question))
        return E_FAIL;

    if (!splits) {
        ShowError(u"Unable to convert transaction amount.", QStringLiteral("Conversion"));
        return FailUnableToSave();
    }
    amount = result;
    return S_OK;
}

} // namespace fdx
