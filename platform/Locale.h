#pragma once

#include <QString>

namespace fdx {

// The user's regional settings, from the system locale (LC_ALL, LC_MONETARY, LANG).
// A locale without a currency (the C locale) counts as US English: "USD" with 2 digits.

// The international currency code of the home currency, such as "USD".
QString HomeCurrencyCode();

// Fractional digits of the number format: 2 in every common locale (this is not the
// currency's minor unit, so amounts keep hundredths in a yen locale too).
int LocaleFractionalDigits();

// The amount in the locale's default currency format: "$1,234.50", "($1.50)", "1.234,50 €".
QString FormatLocaleCurrency(double amount);

// The decimal separator of that currency format ("." or ",").
QChar LocaleCurrencyDecimalPoint();

} // namespace fdx
