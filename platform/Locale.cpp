#include "platform/Locale.h"

#include <QLocale>

namespace fdx {

namespace {

// Resolved once, at the first use: on this platform Qt takes the regional settings from the
// environment when the program starts, and asking for the system locale again for every
// amount of a long list or report cost more than formatting the amount.
const QLocale& CurrencyLocale()
{
    static const QLocale locale = [] {
        const QLocale system = QLocale::system();
        if (system.currencySymbol(QLocale::CurrencyIsoCode).isEmpty())
            return QLocale(QLocale::English, QLocale::UnitedStates);
        return system;
    }();
    return locale;
}

} // namespace

QString HomeCurrencyCode()
{
    return CurrencyLocale().currencySymbol(QLocale::CurrencyIsoCode);
}

int LocaleFractionalDigits()
{
    return 2;
}

QString FormatLocaleCurrency(double amount)
{
    return CurrencyLocale().toCurrencyString(amount);
}

QChar LocaleCurrencyDecimalPoint()
{
    return CurrencyLocale().decimalPoint().front();
}

} // namespace fdx
