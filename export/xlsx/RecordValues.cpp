/*
 * Reads the field text and the amount of an expense for the writers.
 */
#include "export/xlsx/RecordValues.h"

namespace fdx {

QStringView FieldText(const ExpenseRecord& record, ReportField field)
{
    return field == ReportField::Field2 ? RecordTextView(record.field2) : RecordTextView(record.field1);
}

std::int64_t RecordHundredths(const ExpenseRecord& record)
{
    // Widened before multiplying, so the product is formed in 64 bits: 12 and 34 give 1234.
    return std::int64_t(record.amountWhole) * 100 + record.amountHundredths;
}

} // namespace fdx
