#pragma once

#include "platform/HResult.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace fdx {

// An amount of the home currency as whole units and hundredths (0 to 99 once normalised).
// A negative amount has a negative whole part and a positive fraction: -1.50 is (-2, 50).
struct MoneyAmount {
    std::int32_t whole = 0;
    std::int32_t hundredths = 0;

    friend bool operator==(const MoneyAmount&, const MoneyAmount&) = default;
};

// Scratch record that turns an amount into display text. The amount is held in double
// precision, which keeps every hundredth of any amount whose whole part fits 32 bits.
struct AmountText {
    QString text;
    double amount = 0.0;
};

// Longest formatted amount, terminator included.
inline constexpr int kAmountTextCapacity = 49;

// A typed or recognised amount: an optional leading "$", then digits with at most one point
// among them ("12", "12.5", "12.", ".5"), rounded to hundredths half up. Anything else fails,
// blanks, signs, exponents and thousands separators included, as do values whose whole part
// does not fit 32 bits.
[[nodiscard]] HRESULT ParseAmountText(QStringView text, MoneyAmount& amount);

// The same rounding for an amount already held as a number: to the locale's fractional
// digits, half up.
[[nodiscard]] HRESULT SplitAmount(double value, MoneyAmount& amount);

// whole + hundredths × 0.01 into the record's amount.
void JoinAmount(AmountText& record, std::int32_t whole, std::int32_t hundredths);

// The record's amount in the user's currency format, into the record's text.
[[nodiscard]] HRESULT FormatCurrencyText(AmountText& record);

// The currency text reduced to digits and the point: $1,234.50 gives 1234.50 (the locale's
// decimal separator becomes ".", so 1.234,50 € gives 1234.50 too).
[[nodiscard]] HRESULT FormatPlainAmount(AmountText& record);

} // namespace fdx
