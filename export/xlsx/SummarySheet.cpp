/*
 * Writes the whole worksheet from top to bottom: views, column widths, information rows, the table
 * in one of two layouts, and the total. The row number is handed along: InformationRows returns
 * the header's row, the layout function returns the row after its last, and TotalRow goes there.
 * The pivot pointer alone chooses the layout, and must match in column widths, rows and total.
 */
#include "export/xlsx/SummarySheet.h"

#include "export/xlsx/SummaryCells.h"
#include "export/xlsx/WorksheetStart.h"
#include "settings/Money.h"

namespace fdx {

namespace {

constexpr std::uint32_t kDefaultColumns = 6;
// Has to equal the number of columns that WriteTabularRows puts before the pivot values, or the
// total row gets the wrong width.
constexpr std::uint32_t kTabularFixedColumns = 4;

void SheetViewsAndFormat(XmlEmitter& xml)
{
    xml.StartTag(u"sheetViews");
    xml.EmptyElement(u"sheetView", { { u"topLeftCell", u"A1" }, { u"workbookViewId", u"0" } });
    xml.EndTag(u"sheetViews");
    xml.EmptyElement(u"sheetFormatPr", { { u"defaultRowHeight", u"12.75" }, { u"customHeight", u"0" }, { u"zeroHeight", u"0" } });
}

// Columns count from 1 here, unlike the zero-based columns of the cell functions. Equal min and
// max make the element cover a single column.
void Col(XmlEmitter& xml, std::uint32_t column, QStringView width, QStringView style, bool customWidth = false)
{
    const QString number = QString::number(column);
    if (customWidth)
        xml.EmptyElement(u"col",
            { { u"min", number }, { u"max", number }, { u"width", width }, { u"style", style }, { u"customWidth", u"1" } });
    else
        xml.EmptyElement(u"col", { { u"min", number }, { u"max", number }, { u"width", width }, { u"style", style } });
}

void DefaultCols(XmlEmitter& xml)
{
    xml.StartTag(u"cols");
    Col(xml, 1, u"8.42578", u"1");
    Col(xml, 2, u"10", u"2");
    Col(xml, 3, u"9", u"3");
    Col(xml, 4, u"9.57031", u"3");
    Col(xml, 5, u"13", u"3");
    Col(xml, 6, u"39.5703", u"3", true);
    xml.EndTag(u"cols");
}

void TabularCols(XmlEmitter& xml)
{
    xml.StartTag(u"cols");
    Col(xml, 1, u"9", u"1");
    Col(xml, 2, u"12", u"2");
    Col(xml, 3, u"40", u"3");
    Col(xml, 4, u"20", u"3");
    Col(xml, 5, u"13", u"3");
    Col(xml, 6, u"13", u"3");
    // Widths are set up to column Z whatever the number of pivot values.
    for (std::uint32_t column = 7; column <= 26; ++column)
        Col(xml, column, u"10", u"3");
    xml.Text(u" ");
    xml.EndTag(u"cols");
}

// The rows of the user's and the company's details, and an empty row below them when any
// was shown; returns the next row.
std::uint32_t InformationRows(XmlEmitter& xml, const SummarySettings& settings)
{
    // Two texts fill rows 1 and 2, the empty row is 3 and 4 is returned; without texts the header
    // starts in row 1.
    std::uint32_t row = 1;
    auto informationRow = [&](QStringView text) {
        RowStart(xml, row, u"1:26");
        InlineStringCell(xml, 0, row, u"7", text);
        xml.EndTag(u"row");
        ++row;
    };
    for (const QString& text : settings.informationTexts)
        informationRow(text);
    if (!settings.informationTexts.isEmpty())
        informationRow(u"");
    return row;
}

void TotalRow(XmlEmitter& xml, std::uint32_t row, std::uint32_t columns, std::int64_t totalHundredths)
{
    RowStart(xml, row, QStringLiteral("1:%1").arg(columns));
    InlineStringCell(xml, 0, row, u"4", u"TOTAL");
    AmountCell(xml, 1, row, u"5", totalHundredths);
    // Empty cells carry the style across the rest of the row: with 6 columns these are C to F.
    for (std::uint32_t column = 2; column < columns; ++column)
        InlineStringCell(xml, column, row, u"4", u"");
    xml.EndTag(u"row");
}

} // namespace

HRESULT WriteSummarySheet(
    XmlEmitter& xml, const ExpenseList& list, const SummarySettings& settings, const PivotValues* pivot, ReportProgress& progress)
{
    MoneyAmount total;
    // Done before the first write, so an amount that cannot be split leaves no partial sheet
    // behind.
    const HRESULT hr = SplitAmount(list.SumAmounts(), total);
    if (FAILED(hr))
        return hr;

    xml.Declaration(XmlDeclaration::Plain);
    WorksheetStart(xml);
    SheetViewsAndFormat(xml);
    if (pivot)
        TabularCols(xml);
    else
        DefaultCols(xml);
    xml.StartTag(u"sheetData");
    const std::uint32_t headerRow = InformationRows(xml, settings);
    if (pivot) {
        const std::uint32_t totalRow = WriteTabularRows(xml, list, settings, *pivot, headerRow, progress);
        TotalRow(xml, totalRow, pivot->count() + kTabularFixedColumns, std::int64_t(total.whole) * 100 + total.hundredths);
    } else {
        const std::uint32_t totalRow = WriteDefaultRows(xml, list, settings, headerRow, progress);
        // Widened before the multiplication, so it is done in 64 bits; 12 and 34 give 1234.
        TotalRow(xml, totalRow, kDefaultColumns, std::int64_t(total.whole) * 100 + total.hundredths);
    }
    xml.EndTag(u"sheetData");
    xml.EndTag(u"worksheet");
    // Write failures are not seen here; the emitter keeps them until Finish.
    return S_OK;
}

} // namespace fdx
