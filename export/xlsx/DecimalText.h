#pragma once

#include <QString>

#include <cstdint>

namespace fdx {

// Numbers as they stand in the parts: ASCII digits and a point, whatever the user's locale.

QString DecimalText(std::int64_t value);

// An amount counted in hundredths, with two decimals: 1205 is "12.05", -150 is "-1.50".
QString HundredthsText(std::int64_t hundredths);

// The spreadsheet column of a zero-based index: A to Z, then AA, AB, … as spreadsheets
// name the columns after Z.
QString ColumnName(std::uint32_t index);

} // namespace fdx
