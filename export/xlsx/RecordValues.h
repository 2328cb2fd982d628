#pragma once

#include "core/ExpenseRecord.h"
#include "settings/SettingsTable.h"

#include <QString>

#include <cstdint>

namespace fdx {

// The text of field 1 or field 2 of a record.
QString FieldText(const ExpenseRecord& record, ReportField field);

// The amount of a record in hundredths. A negative amount has a negative whole part and a
// positive fraction, so the two simply add up.
std::int64_t RecordHundredths(const ExpenseRecord& record);

} // namespace fdx
