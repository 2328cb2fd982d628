#include "export/pdf/ReportCells.h"

#include "export/pdf/ReportLayout.h"

namespace fdx {

HRESULT WriteTextCell(PdfWriter& writer, const ColorScheme& scheme, const QByteArray& textBlock, std::uint32_t x, std::uint32_t y,
    std::uint32_t width, bool framed, bool filled, CornerMask corners, bool mainColors)
{
    return WriteCell(writer, scheme, textBlock, x - PdfLayout::kCellOffset, y - PdfLayout::kCellOffset, width,
        PdfLayout::kRowHeight, framed, filled, corners, mainColors);
}

HRESULT WriteRowEnd(PdfWriter& writer, const ColorScheme& scheme, std::uint32_t cellEnd, std::uint32_t rowEnd, std::uint32_t y)
{
    const std::uint32_t left = cellEnd + 1;
    // Column widths may add up to more than the table (the settings allow any total); the
    // cells then already reach past the row's end and this one has nothing to cover.
    const std::uint32_t width = rowEnd > left ? rowEnd - left : 0;
    return WriteCell(writer, scheme, " ", left, y - PdfLayout::kCellOffset, width, PdfLayout::kRowHeight, false, true, 0, false);
}

} // namespace fdx
