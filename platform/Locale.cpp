#include "platform/Locale.h"

#include <QLocale>

namespace fdx {

namespace {

QLocale CurrencyLocale()
{
    const QLocale system = QLocale::system();
    if (system.currencySymbol(QLocale::CurrencyIsoCode).isEmpty())
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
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
