#pragma once

#include <cstdint>

namespace fdx {

// The fixed geometry of the report, in points on a 612 × 792 page, origin bottom-left.
struct PdfLayout {
    static constexpr std::uint32_t kFirstPageRows = 22;
    static constexpr std::uint32_t kMiddlePageRows = 30;
    static constexpr std::uint32_t kLastPageRows = 30;
    static constexpr std::uint32_t kFirstPageTop = 730;
    static constexpr std::uint32_t kFurtherPageTop = 680;
    // Below the title line, and above the total row.
    static constexpr std::uint32_t kTitleDrop = 50;
    static constexpr std::uint32_t kTotalGap = 50;
    static constexpr std::uint32_t kTitleX = 250;
    static constexpr std::uint32_t kTitleCellWidth = 200;
    static constexpr std::uint32_t kInfoLabelX = 50;
    static constexpr std::uint32_t kInfoValueX = 150;
    static constexpr std::uint32_t kInfoLabelCellWidth = 100;
    static constexpr std::uint32_t kInfoValueCellWidth = 200;
    static constexpr std::uint32_t kInfoHeaderCellWidth = 300;
    static constexpr std::uint32_t kInfoRowEnd = 617;
    static constexpr std::uint32_t kInfoGap = 70;
    // The first page is laid out for six info rows of one line each. The further lines of
    // values typed on several lines first take the gap below the block, down to two rows
    // less; past that each line moves the table down and takes a row's place on the first
    // page, so that the page keeps its foot. The block holds at most as many lines as leave
    // the table its header on the first page.
    static constexpr std::uint32_t kInfoRowsLaidOut = 6;
    static constexpr std::uint32_t kInfoLinesInGap = 2;
    static constexpr std::uint32_t kMaxInfoLines = kInfoRowsLaidOut + kFirstPageRows;
    static constexpr std::uint32_t kTableLeft = 50;
    static constexpr std::uint32_t kTableRight = 575;
    static constexpr std::uint32_t kTableRowEnd = 612;
    static constexpr std::uint32_t kRowHeight = 18;
    static constexpr std::uint32_t kTotalLabelX = 50;
    static constexpr std::uint32_t kTotalLabelWidth = 50;
    static constexpr std::uint32_t kTotalAmountX = 100;
    static constexpr std::uint32_t kTotalAmountWidth = 75;
    // A text placed at (x, y) has its cell at (x − 5, y − 5).
    static constexpr std::uint32_t kCellOffset = 5;
};

struct DetailLayout {
    static constexpr std::uint32_t kLabelX = 75;
    static constexpr std::uint32_t kValueX = 150;
    static constexpr std::uint32_t kLabelCellWidth = 75;
    static constexpr std::uint32_t kValueCellWidth = 400;
    static constexpr std::uint32_t kFirstRowY = 250;
    static constexpr std::uint32_t kRowHeight = 18;
};

// The further lines of an info block of `rows` rows and `lines` lines in all that the gap
// below it takes.
constexpr std::uint32_t InfoLinesInGap(std::uint32_t rows, std::uint32_t lines)
{
    const std::uint32_t further = lines > rows ? lines - rows : 0;
    return further < PdfLayout::kInfoLinesInGap ? further : PdfLayout::kInfoLinesInGap;
}

// Rows on the first summary page below an info block of `rows` rows and `lines` lines.
constexpr std::uint32_t FirstPageRows(std::uint32_t rows, std::uint32_t lines)
{
    const std::uint32_t depth = lines - InfoLinesInGap(rows, lines);
    const std::uint32_t lowered = depth > PdfLayout::kInfoRowsLaidOut ? depth - PdfLayout::kInfoRowsLaidOut : 0;
    return lowered < PdfLayout::kFirstPageRows ? PdfLayout::kFirstPageRows - lowered : 0;
}

// Summary pages for `expenses` rows: `firstPageRows` on the first page (22 unless the info
// block is long), then up to 30 a page.
constexpr std::uint32_t SummaryPageCount(std::uint32_t expenses, std::uint32_t firstPageRows)
{
    if (expenses <= firstPageRows)
        return 1;
    const std::uint32_t firstTwo = firstPageRows + PdfLayout::kLastPageRows;
    if (expenses <= firstTwo)
        return 2;
    return 2 + (expenses - firstTwo + PdfLayout::kMiddlePageRows - 1) / PdfLayout::kMiddlePageRows;
}

// Index of the first row on summary page `page`.
constexpr std::uint32_t FirstRowOfSummaryPage(std::uint32_t page, std::uint32_t firstPageRows)
{
    return page == 0 ? 0 : firstPageRows + (page - 1) * PdfLayout::kMiddlePageRows;
}

} // namespace fdx
