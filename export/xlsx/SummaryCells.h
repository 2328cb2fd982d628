#pragma once

#include "export/xlsx/XmlEmitter.h"
#include "platform/SystemTime.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace fdx {

// The cells and rows of the summary sheet. Columns are zero-based indexes (0 is A), rows
// count from 1; `style` is the index into the styles' cellXfs.

void RowStart(XmlEmitter& xml, std::uint32_t row, QStringView spans);
void InlineStringCell(XmlEmitter& xml, std::uint32_t column, std::uint32_t row, QStringView style, QStringView text);
// DATE(year,month,day) as a formula, so the spreadsheet holds a real date.
void DateCell(XmlEmitter& xml, std::uint32_t row, const SystemTime& date);
void AmountCell(XmlEmitter& xml, std::uint32_t column, std::uint32_t row, QStringView style, std::int64_t hundredths);
// The sub-total of a pivot column over rows 1 to lastRow.
void SubtotalCell(XmlEmitter& xml, std::uint32_t column, std::uint32_t row, std::uint32_t lastRow);

QString CellName(std::uint32_t column, std::uint32_t row);

} // namespace fdx
