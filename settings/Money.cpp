#include "settings/Money.h"

#include "platform/Locale.h"
#include "platform/NumberText.h"

#include <cmath>
#include <limits>

namespace fdx {

namespace {

// Digits with at most one point among them. Reading "%f" alone would stop silently at the first
// character it cannot use and keep what came before ("1.2.3" as 1.2, "12a" as 12), storing an
// amount the user never meant; such text is no amount at all.
bool IsDecimalText(QStringView text)
{
    bool digit = false;
    bool point = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

} // namespace

HRESULT ParseAmountText(QStringView text, MoneyAmount& amount)
{
    if (text.startsWith(QLatin1Char('$')))
        text = text.mid(1);
    double value = 0.0;
    if (!IsDecimalText(text) || !ScanNumber(text, value))
        return E_FAIL;
    return SplitAmount(value, amount);
}

HRESULT SplitAmount(double value, MoneyAmount& amount)
{
    const int digits = LocaleFractionalDigits();
    if (digits < 0 || digits > 9 || !std::isfinite(value))
        return E_FAIL;
    const double scale = std::pow(10.0, digits);
    // Scaling before taking the whole part rounds the way the decimal text reads: 12.345
    // is 1234.5 hundredths and rounds up, where subtracting the whole part first would
    // leave 0.34499… and round down.
    const double units = std::floor(value * scale + 0.5);
    const double whole = std::floor(units / scale);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return E_FAIL;
    amount.whole = static_cast<std::int32_t>(whole);
    amount.hundredths = static_cast<std::int32_t>(units - whole * scale);
    return S_OK;
}

void JoinAmount(AmountText& record, std::int32_t whole, std::int32_t hundredths)
{
    record.amount = static_cast<double>(hundredths) * 0.01 + static_cast<double>(whole);
}

HRESULT FormatCurrencyText(AmountText& record)
{
    record.text.clear();
    if (!std::isfinite(record.amount))
        return E_FAIL;
    QString text = FormatLocaleCurrency(record.amount);
    if (text.isEmpty() || text.size() >= kAmountTextCapacity)
        return E_FAIL;
    record.text = text;
    return S_OK;
}

HRESULT FormatPlainAmount(AmountText& record)
{
    const HRESULT hr = FormatCurrencyText(record);
    if (FAILED(hr))
        return hr;
    const QChar point = LocaleCurrencyDecimalPoint();
    QString plain;
    for (const QChar c : std::as_const(record.text)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            plain.append(c);
        else if (c == point)
            plain.append(QLatin1Char('.'));
    }
    record.text = plain;
    return S_OK;
}

} // namespace fdx
