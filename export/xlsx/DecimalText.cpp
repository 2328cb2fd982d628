/*
 * Turns integers into number texts and column names digit by digit or through QString::number,
 * which ignores the locale.
 */
#include "export/xlsx/DecimalText.h"

namespace fdx {

QString DecimalText(std::int64_t value)
{
    return QString::number(value);
}

QString HundredthsText(std::int64_t hundredths)
{
    const bool negative = hundredths < 0;
    // Negating as unsigned keeps the smallest int64 from overflowing. For -5 the magnitude is 5
    // and the text -0.05, its sign taken from the flag because 5 / 100 is 0.
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 100);
    text += QLatin1Char('.');
    const std::uint64_t cents = magnitude % 100;
    text += QLatin1Char(static_cast<char>('0' + cents / 10));
    text += QLatin1Char(static_cast<char>('0' + cents % 10));
    return text;
}

QString ColumnName(std::uint32_t index)
{
    QString name;
    // Widened so that adding 1 cannot wrap the largest index to 0.
    std::uint64_t n = std::uint64_t(index) + 1;
    while (n > 0) {
        // The letters have no zero digit, hence the step down each round: index 26 starts as 27,
        // gives A from 26 and leaves 1, which gives the second A.
        --n;
        name.prepend(QLatin1Char(static_cast<char>('A' + n % 26)));
        n /= 26;
    }
    return name;
}

} // namespace fdx
