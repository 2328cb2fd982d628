#include "export/pdf/ReportCells.h"

#include "export/pdf/ReportLayout.h"

namespace fdx {

namespace {

// The box of a cell `lines` rows high for a text whose first line is placed at y.
std::uint32_t CellBottom(std::uint32_t y, std::uint32_t lines)
{
    return y - PdfLayout::kCellOffset + PdfLayout::kRowHeight - PdfLayout::kRowHeight * lines;
}

} // namespace

HRESULT WriteTextCell(PdfWriter& writer, const ColorScheme& scheme, const QByteArray& textBlock, std::uint32_t x, std::uint32_t y,
    std::uint32_t width, bool framed, bool filled, CornerMask corners, bool mainColors)
{
    return WriteTextCellLines(writer, scheme, textBlock, x, y, width, 1, framed, filled, corners, mainColors);
}

HRESULT WriteTextCellLines(PdfWriter& writer, const ColorScheme& scheme, const QByteArray& textBlock, std::uint32_t x,
    std::uint32_t y, std::uint32_t width, std::uint32_t lines, bool framed, bool filled, CornerMask corners, bool mainColors)
{
    return WriteCell(writer, scheme, textBlock, x - PdfLayout::kCellOffset, CellBottom(y, lines), width,
        PdfLayout::kRowHeight * lines, framed, filled, corners, mainColors);
}

HRESULT WriteRowEnd(PdfWriter& writer, const ColorScheme& scheme, std::uint32_t cellEnd, std::uint32_t rowEnd, std::uint32_t y,
    std::uint32_t lines)
{
    const std::uint32_t left = cellEnd + 1;
    // Column widths may add up to more than the table (the settings allow any total); the
    // cells then already reach past the row's end and this one has nothing to cover.
    const std::uint32_t width = rowEnd > left ? rowEnd - left : 0;
    return WriteCell(
        writer, scheme, " ", left, CellBottom(y, lines), width, PdfLayout::kRowHeight * lines, false, true, 0, false);
}

std::uint32_t TextRoom(std::uint32_t width)
{
    const std::uint32_t insets = 2 * PdfLayout::kCellOffset;
    return width > insets ? width - insets : 0;
}

} // namespace fdx
