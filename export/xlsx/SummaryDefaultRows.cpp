/*
 * Writes the plain table: a header row, then one row per listed expense in list order, stepping
 * the progress after each. Header and expense rows must keep the same column order, A to F. The
 * caller passes the header's row number and puts the total at the row returned.
 */
#include "export/xlsx/RecordValues.h"
#include "export/xlsx/SummaryCells.h"
#include "export/xlsx/SummarySheet.h"

namespace fdx {

namespace {

void HeaderRow(XmlEmitter& xml, const SummarySettings& settings, std::uint32_t row)
{
    RowStart(xml, row, u"1:8");
    InlineStringCell(xml, 0, row, u"4", u"Date");
    InlineStringCell(xml, 1, row, u"5", u"Amount");
    InlineStringCell(xml, 2, row, u"6", u"Vendor");
    InlineStringCell(xml, 3, row, u"6", settings.field1Name);
    InlineStringCell(xml, 4, row, u"6", settings.field2Name);
    InlineStringCell(xml, 5, row, u"6", u"Description");
    xml.EndTag(u"row");
}

void ExpenseRow(XmlEmitter& xml, const ExpenseRecord& record, std::uint32_t row)
{
    RowStart(xml, row, u"1:8");
    DateCell(xml, row, record.date);
    AmountCell(xml, 1, row, u"2", RecordHundredths(record));
    // Vendor and description get the reports' substitution, the two fields do not. The temporary
    // lives until the call ends, so its view stays valid.
    InlineStringCell(xml, 2, row, u"3", SanitizedRecordText(record.vendor).view());
    InlineStringCell(xml, 3, row, u"3", RecordTextView(record.field1));
    InlineStringCell(xml, 4, row, u"3", RecordTextView(record.field2));
    InlineStringCell(xml, 5, row, u"3", SanitizedRecordText(record.description).view());
    xml.EndTag(u"row");
}

} // namespace

std::uint32_t WriteDefaultRows(
    XmlEmitter& xml, const ExpenseList& list, const SummarySettings& settings, std::uint32_t headerRow, ReportProgress& progress)
{
    HeaderRow(xml, settings, headerRow);
    std::uint32_t row = headerRow + 1;
    for (const ExpenseRecord* record : list.entries()) {
        ExpenseRow(xml, *record, row++);
        progress.step();
    }
    // With the header in row 3 and 5 expenses, rows 4 to 8 are filled and 9 is returned.
    return row;
}

} // namespace fdx
