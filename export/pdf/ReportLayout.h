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

// Summary pages for `expenses` rows: 22 on the first page, then up to 30 a page.
constexpr std::uint32_t SummaryPageCount(std::uint32_t expenses)
{
    if (expenses <= PdfLayout::kFirstPageRows)
        return 1;
    const std::uint32_t firstTwo = PdfLayout::kFirstPageRows + PdfLayout::kLastPageRows;
    if (expenses <= firstTwo)
        return 2;
    return 2 + (expenses - firstTwo + PdfLayout::kMiddlePageRows - 1) / PdfLayout::kMiddlePageRows;
}

// Index of the first row on summary page `page`.
constexpr std::uint32_t FirstRowOfSummaryPage(std::uint32_t page)
{
    return page == 0 ? 0 : PdfLayout::kFirstPageRows + (page - 1) * PdfLayout::kMiddlePageRows;
}

} // namespace fdx
