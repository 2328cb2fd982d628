#include "app/ExpenseRowTexts.h"

#include "settings/Money.h"

#include <QStringList>

namespace fdx {

namespace {

const QString kVendorWhenEmpty = QStringLiteral("[T.B.D.]");

QString TwoDigits(unsigned value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString RowVendorText(const ExpenseRecord& record)
{
    const QString vendor = RecordText(record.vendor);
    return vendor.isEmpty() ? kVendorWhenEmpty : vendor;
}

QString RowAmountText(const ExpenseRecord& record)
{
    AmountText amount;
    JoinAmount(amount, record.amountWhole, record.amountHundredths);
    if (FAILED(FormatCurrencyText(amount)))
        return {};
    return amount.text;
}

QString RowDateText(const ExpenseRecord& record)
{
    // "%02lu" pads to two digits at least, so a year keeps all of its digits.
    return TwoDigits(record.date.month) + QLatin1Char('/') + TwoDigits(record.date.day) + QLatin1Char('/')
        + TwoDigits(record.date.year);
}

QString RowSpokenText(const ExpenseRecord& record)
{
    QStringList parts { RowVendorText(record) };
    // An amount that cannot be formatted is not drawn either.
    const QString amount = RowAmountText(record);
    if (!amount.isEmpty())
        parts.append(amount);
    parts.append(RowDateText(record));
    return parts.join(QStringLiteral(", "));
}

} // namespace fdx
