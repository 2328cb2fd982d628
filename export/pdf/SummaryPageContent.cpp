/*
 * Turns one page's share of the expense list into PDF drawing operators, working down from the top
 * of the page. WriteSummaryPageContent drives the writers: on the first page the title and the
 * info block each lower the shared y for what follows, so their order fixes where the table
 * starts. Text is built into a byte block before a cell writer takes it. The column widths, and
 * the amounts from SummaryPageAmounts for the same page, must be ready beforehand. The first step
 * that fails ends the page.
 */
#include "export/pdf/SummaryPageContent.h"

#include "export/pdf/PdfImagePlacement.h"
#include "export/pdf/PdfTextStyles.h"
#include "export/pdf/ReportCells.h"
#include "export/pdf/ReportFieldText.h"
#include "export/pdf/ReportLayout.h"
#include "export/pdf/TextLines.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace fdx {

namespace {

using L = PdfLayout;

bool IsAmount(std::uint32_t field)
{
    return field == static_cast<std::uint32_t>(ReportField::Amount);
}

HRESULT WriteTitle(PdfWriter& writer, const ColorScheme& colors, const QByteArray& title, std::uint32_t& y)
{
    QByteArray block;
    if (FAILED(TitleText(L::kTitleX, y, colors.titleText, title, block)))
        return E_FAIL;
    // The title text keeps the y passed in, while its cell goes at the lowered y, where the next
    // block starts too: 730 becomes 680.
    y -= L::kTitleDrop;
    return WriteTextCell(writer, colors, block, L::kInfoLabelX, y, L::kTitleCellWidth, false, true, 0, false);
}

// A value typed on several lines keeps its lines, each a row lower; the row's cells grow
// with it.
HRESULT WriteInfoRow(
    PdfWriter& writer, const ColorScheme& colors, std::uint32_t bodyFont, const InfoRow& row, bool last, std::uint32_t y)
{
    const std::uint32_t text = colors.mainText;
    const auto lines = static_cast<std::uint32_t>(row.lines.size());
    QByteArray label;
    QByteArray value;
    QByteArray block;
    if (FAILED(BodyText(L::kInfoLabelX, y, text, row.label, label)))
        return E_FAIL;
    // The lines are gathered into one value before a cell is drawn, so that label and value get
    // frames of the same height. Line j sits j rows below y: with rows of 18, the second line of a
    // value at 608 is at 590.
    for (std::uint32_t j = 0; j < lines; ++j) {
        const FittedLine line = FitLine(row.lines[j], bodyFont, TextRoom(L::kInfoValueCellWidth));
        if (FAILED(BodyTextNarrow(L::kInfoValueX, y - L::kRowHeight * j, text, line, block)))
            return E_FAIL;
        value += block;
    }
    // Only the last row rounds the block's bottom: the left corner on the label cell, the right
    // one on the value cell.
    if (FAILED(WriteTextCellLines(writer, colors, label, L::kInfoLabelX, y, L::kInfoLabelCellWidth, lines, true, true,
            last ? kCornerBottomLeft : 0, true))
        || FAILED(WriteTextCellLines(writer, colors, value, L::kInfoValueX, y, L::kInfoValueCellWidth, lines, true, true,
            last ? kCornerBottomRight : 0, true)))
        return E_FAIL;
    // Text starts kCellOffset to the right of its cell's edge, so the offset comes off again to
    // find where the value cell ends: 150 - 5 + 200 = 345.
    return WriteRowEnd(writer, colors, L::kInfoValueX - L::kCellOffset + L::kInfoValueCellWidth, L::kInfoRowEnd, y, lines);
}

HRESULT WriteInfoBlock(
    PdfWriter& writer, const ColorScheme& colors, std::uint32_t bodyFont, const std::vector<InfoRow>& rows, std::uint32_t& y)
{
    // Without rows the heading is left out too and y stays put, so the table header moves up to
    // 680 - 70 = 610.
    if (rows.empty())
        return S_OK;
    QByteArray block;
    if (FAILED(HeaderTextNarrow(L::kInfoLabelX, y, colors.alternateText, "Report Information", block))
        || FAILED(WriteTextCell(writer, colors, block, L::kInfoLabelX, y, L::kInfoHeaderCellWidth, true, true,
            kCornerTopLeft | kCornerTopRight, false)))
        return E_FAIL;
    y -= L::kRowHeight;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (FAILED(WriteInfoRow(writer, colors, bodyFont, rows[i], i + 1 == rows.size(), y)))
            return E_FAIL;
        // The step follows the row's line count, 36 for two lines; a fixed step would draw the
        // next row over the second line.
        y -= L::kRowHeight * static_cast<std::uint32_t>(rows[i].lines.size());
    }
    return S_OK;
}

HRESULT WriteLogo(PdfWriter& writer, const std::optional<LogoSize>& logo)
{
    if (!logo)
        return S_OK;
    QByteArray snippet;
    if (FAILED(LogoPlacement(logo->width, logo->height, snippet)))
        return E_FAIL;
    return WritePdfText(writer, snippet);
}

HRESULT WriteTableHeader(
    PdfWriter& writer, const PdfReportState& report, const ColumnWidths& widths, std::uint32_t headerFont, std::uint32_t y)
{
    std::uint32_t x = L::kTableLeft;
    QByteArray block;
    for (std::uint32_t i = 0; i < widths.size(); ++i) {
        // A hidden column takes no room: x stays, so the next column closes the gap, while i still
        // counts it to keep widths and columnOrder in step.
        if (widths[i] == 0)
            continue;
        const QString label = ReportFieldLabel(report.columnOrder.column[i], report.field1Name, report.field2Name);
        const FittedLine line = FitLine(ToWindows1252(JoinLines(label)), headerFont, TextRoom(widths[i]));
        if (FAILED(HeaderText(x, y, report.colorScheme.alternateText, line, block))
            || FAILED(WriteTextCell(
                writer, report.colorScheme, block, x, y, widths[i], true, true, kCornerTopLeft | kCornerTopRight, false)))
            return E_FAIL;
        x += widths[i];
    }
    return S_OK;
}

// A row is one line high: a text typed on several lines is shown on one, and every text is
// fitted to its column, so that none runs into the next.
HRESULT WriteTableRow(PdfWriter& writer, const PdfReportState& report, const ColumnWidths& widths, std::uint32_t bodyFont,
    const ExpenseRecord& record, const QByteArray& amount, bool lastOnPage, std::uint32_t y)
{
    std::uint32_t x = L::kTableLeft;
    QByteArray block;
    for (std::uint32_t i = 0; i < widths.size(); ++i) {
        if (widths[i] == 0)
            continue;
        CornerMask corners = 0;
        // The right corner belongs to the last column with a width, not to the last index: widths
        // of 50, 50, 50, 0, 0, 0 put it on column 2. WriteSummaryPages sets lastVisibleColumn
        // before the first page.
        if (lastOnPage) {
            corners |= i == 0 ? kCornerBottomLeft : 0;
            corners |= i == report.lastVisibleColumn ? kCornerBottomRight : 0;
        }
        const std::uint32_t field = report.columnOrder.column[i];
        // Dates and amounts are narrowed but not cut, since a number that lost its last digits
        // would read as a different one.
        const bool number = field == static_cast<std::uint32_t>(ReportField::Date) || IsAmount(field);
        // The amount comes in ready made because this code may run on a formatter thread, where
        // the locale must not be looked up.
        const QByteArray text = IsAmount(field) ? amount : ReportFieldLine(record, field);
        const FittedLine line = FitLine(text, bodyFont, TextRoom(widths[i]), number ? LineFit::NarrowOnly : LineFit::NarrowOrCut);
        if (FAILED(BodyText(x, y, report.colorScheme.mainText, line, block))
            || FAILED(WriteTextCell(writer, report.colorScheme, block, x, y, widths[i], true, true, corners, true)))
            return E_FAIL;
        x += widths[i];
    }
    // x has moved past the last visible column; less the text offset it is that column's right
    // edge. Three columns of 262 from 50 give 836 - 5 = 831.
    return WriteRowEnd(writer, report.colorScheme, x - L::kCellOffset, L::kTableRowEnd, y, 1);
}

// The exact sum of the rows, so the total always equals what the rows add up to.
HRESULT WriteTotal(PdfWriter& writer, const ColorScheme& colors, const ExpenseList& list, std::uint32_t lastRowY)
{
    // For an empty list lastRowY is where a first row would have been, so the total still has a
    // place: 502 - 50 = 452.
    const std::uint32_t y = lastRowY - L::kTotalGap;
    MoneyAmount total;
    // The sum covers the whole list, not just this page's rows. A failure here keeps its own code,
    // while the drawing steps report E_FAIL.
    HRESULT hr = SplitAmount(list.SumAmounts(), total);
    if (FAILED(hr))
        return hr;
    QByteArray block;
    if (FAILED(BodyText(L::kTotalLabelX, y, colors.alternateText, u"TOTAL:", block))
        || FAILED(WriteTextCell(writer, colors, block, L::kTotalLabelX, y, L::kTotalLabelWidth, true, true,
            kCornerTopLeft | kCornerBottomLeft, false))
        || FAILED(TotalAmountText(L::kTotalAmountX, y, colors.mainText, total, block)))
        return E_FAIL;
    return WriteTextCell(
        writer, colors, block, L::kTotalAmountX, y, L::kTotalAmountWidth, true, true, kCornerTopRight | kCornerBottomRight, true);
}

} // namespace

// Percent of the usable table width, in single precision and truncated: 14, 10, 38, 14, 24
// give 73, 52, 199, 73 and 126 points.
HRESULT ComputeColumnWidths(const FieldLayout& percent, ColumnWidths& widths)
{
    // The usable width is 525 points. Each column drops its own fraction, so shares adding up to
    // 100 percent can fall short of it: 73 + 52 + 199 + 73 + 126 = 523.
    const float usable = static_cast<float>(L::kTableRight - L::kTableLeft);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const float width = static_cast<float>(percent.column[i]) * 0.01f * usable;
        // A percentage whose points do not fit 32 bits cannot be drawn, and converting it
        // would be undefined.
        if (!(width < 4294967296.0f))
            return E_FAIL;
        widths[i] = static_cast<std::uint32_t>(width);
    }
    return S_OK;
}

SummaryPageRows RowsOfSummaryPage(const SummaryPageSource& source, std::uint32_t page)
{
    const PdfReportState& report = source.report;
    const std::uint32_t count = source.list.count();
    const std::uint32_t first = FirstRowOfSummaryPage(page, report.firstPageRows);
    // The last page runs to the end of the list, so no row is left over. With 53 entries and 22 on
    // the first page, the pages cover 0 to 22, 22 to 52 and 52 to 53.
    const bool lastPage = page + 1 == report.summaryPageCount;
    return { first, lastPage ? count : std::min(FirstRowOfSummaryPage(page + 1, report.firstPageRows), count) };
}

void SummaryPageAmounts(const SummaryPageSource& source, std::uint32_t page, std::vector<QByteArray>& amounts)
{
    // The vector is reused from page to page; amounts left from an earlier page would be taken for
    // this one's.
    amounts.clear();
    bool shown = false;
    for (std::size_t i = 0; i < source.widths.size(); ++i)
        shown = shown || (source.widths[i] != 0 && IsAmount(source.report.columnOrder.column[i]));
    if (!shown)
        return;
    const SummaryPageRows rows = RowsOfSummaryPage(source, page);
    for (std::uint32_t row = rows.first; row < rows.end; ++row)
        amounts.push_back(ReportFieldLine(*source.list.entry(row), static_cast<std::uint32_t>(ReportField::Amount)));
}

HRESULT WriteSummaryPageContent(
    PdfWriter& writer, const SummaryPageSource& source, std::uint32_t page, const std::vector<QByteArray>& amounts)
{
    const PdfReportState& report = source.report;
    const ReportSettings& settings = source.settings;
    const ColorScheme& colors = report.colorScheme;
    std::uint32_t y = L::kFurtherPageTop;
    if (page == 0) {
        y = L::kFirstPageTop;
        const std::vector<InfoRow>& rows = settings.infoRows;
        if (FAILED(WriteTitle(writer, colors, settings.title, y))
            || FAILED(WriteInfoBlock(writer, colors, settings.bodyFont, rows, y)) || FAILED(WriteLogo(writer, source.logo)))
            return E_FAIL;
        // The gap gives up a row's height for each line it can absorb. Four info rows with five
        // lines leave y at 680 - 18 - 90 = 572; one line is absorbed, so the header lands at 572 -
        // (70 - 18) = 520.
        y -= L::kInfoGap - L::kRowHeight * InfoLinesInGap(static_cast<std::uint32_t>(rows.size()), InfoLineCount(rows));
    }
    if (FAILED(WriteTableHeader(writer, report, source.widths, settings.headerFont, y)))
        return E_FAIL;
    const SummaryPageRows rows = RowsOfSummaryPage(source, page);
    // With no column showing the amount there are no amounts, and no cell reads this.
    const QByteArray noAmount;
    std::uint32_t rowY = y - L::kRowHeight;
    // Kept apart from rowY, which after the loop is already one row below the last one drawn.
    std::uint32_t lastRowY = rowY;
    for (std::uint32_t row = rows.first; row < rows.end; ++row) {
        // The amounts start at this page's first row, so the list position is rebased: if the page
        // begins at row 22, that row reads amounts[0].
        const QByteArray& amount = amounts.empty() ? noAmount : amounts[row - rows.first];
        if (FAILED(WriteTableRow(
                writer, report, source.widths, settings.bodyFont, *source.list.entry(row), amount, row + 1 == rows.end, rowY)))
            return E_FAIL;
        lastRowY = rowY;
        rowY -= L::kRowHeight;
    }
    return page + 1 == report.summaryPageCount ? WriteTotal(writer, colors, source.list, lastRowY) : S_OK;
}

} // namespace fdx
