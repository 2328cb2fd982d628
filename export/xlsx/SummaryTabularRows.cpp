/*
 * Writes the pivoted table: header, one row per expense and a row of sub-totals. Columns A to D
 * are fixed, and each pivot value has its own column from E on, in the order of the PivotValues
 * index. An expense's amount goes into the column of its value, so the header texts, amounts and
 * sub-totals must all use that same index.
 */
#include "export/xlsx/RecordValues.h"
#include "export/xlsx/SummaryCells.h"
#include "export/xlsx/SummarySheet.h"

namespace fdx {

namespace {

// Date, vendor, description and the field that is not pivoted come first; the pivot
// values' columns follow from E on.
constexpr std::uint32_t kFirstPivotColumn = 4;

QString SpansFor(const PivotValues& pivot)
{
    // Three pivot values give 1:7, columns A to G.
    return QStringLiteral("1:%1").arg(pivot.count() + kFirstPivotColumn);
}

void HeaderRow(XmlEmitter& xml, const QString& otherFieldName, const PivotValues& pivot, std::uint32_t row)
{
    RowStart(xml, row, SpansFor(pivot));
    InlineStringCell(xml, 0, row, u"4", u"Date");
    InlineStringCell(xml, 1, row, u"5", u"Vendor");
    InlineStringCell(xml, 2, row, u"6", u"Description");
    InlineStringCell(xml, 3, row, u"6", otherFieldName);
    for (std::uint32_t j = 0; j < pivot.count(); ++j)
        InlineStringCell(xml, kFirstPivotColumn + j, row, u"6", pivot.text(j));
    xml.EndTag(u"row");
}

void ExpenseRow(XmlEmitter& xml, const ExpenseRecord& record, ReportField otherField, const PivotValues& pivot, std::uint32_t row)
{
    RowStart(xml, row, u"1:8");
    DateCell(xml, row, record.date);
    InlineStringCell(xml, 1, row, u"3", SanitizedRecordText(record.vendor).view());
    InlineStringCell(xml, 2, row, u"3", SanitizedRecordText(record.description).view());
    InlineStringCell(xml, 3, row, u"3", FieldText(record, otherField));
    // One amount cell per expense; the other pivot columns get no cell in this row. Position 2 is
    // column 6, which is G.
    AmountCell(xml, kFirstPivotColumn + pivot.positionOf(record), row, u"2", RecordHundredths(record));
    xml.EndTag(u"row");
}

void SubtotalsRow(XmlEmitter& xml, const PivotValues& pivot, std::uint32_t row)
{
    RowStart(xml, row, SpansFor(pivot));
    InlineStringCell(xml, 0, row, u"4", u"SUBTOTALS");
    for (std::uint32_t column = 1; column < kFirstPivotColumn; ++column)
        InlineStringCell(xml, column, row, u"4", u"");
    // The range stops at the row above, the last expense. Including this row would make the
    // formula refer to itself.
    for (std::uint32_t j = 0; j < pivot.count(); ++j)
        SubtotalCell(xml, kFirstPivotColumn + j, row, row - 1);
    xml.EndTag(u"row");
}

} // namespace

std::uint32_t WriteTabularRows(XmlEmitter& xml, const ExpenseList& list, const SummarySettings& settings,
    const PivotValues& pivot, std::uint32_t headerRow, ReportProgress& progress)
{
    // Taken from the pivot values rather than from settings.pivotField, so column D shows the
    // field they were not built on.
    const bool pivotOnField1 = pivot.field() == ReportField::Field1;
    const ReportField otherField = pivotOnField1 ? ReportField::Field2 : ReportField::Field1;
    HeaderRow(xml, pivotOnField1 ? settings.field2Name : settings.field1Name, pivot, headerRow);
    std::uint32_t row = headerRow + 1;
    for (const ExpenseRecord* record : list.entries()) {
        ExpenseRow(xml, *record, otherField, pivot, row++);
        progress.step();
    }
    SubtotalsRow(xml, pivot, row);
    // Header in row 3 and 5 expenses: sub-totals stand in row 9 and 10 is returned for the total.
    return row + 1;
}

} // namespace fdx
