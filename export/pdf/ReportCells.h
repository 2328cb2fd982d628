#pragma once

#include "export/pdf/PdfDrawing.h"
#include "export/pdf/PdfWriter.h"
#include "platform/HResult.h"

#include <QByteArray>

#include <cstdint>

namespace fdx {

// One row high (18 points) with its box at (x − 5, y − 5) for a text placed at (x, y).
[[nodiscard]] HRESULT WriteTextCell(PdfWriter& writer, const ColorScheme& scheme, const QByteArray& textBlock, std::uint32_t x,
    std::uint32_t y, std::uint32_t width, bool framed, bool filled, CornerMask corners, bool mainColors);
// `lines` rows high for a text whose first line is placed at (x, y) and each further line a
// row lower: the box reaches down from the top of the first line's one-row cell.
[[nodiscard]] HRESULT WriteTextCellLines(PdfWriter& writer, const ColorScheme& scheme, const QByteArray& textBlock,
    std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t lines, bool framed, bool filled, CornerMask corners,
    bool mainColors);

// The white cell that ends a row of `lines` rows one point after its last cell (which ends
// at cellEnd) and reaches rowEnd, covering whatever text ran past the cells; no wider than 0
// when the cells already reach past rowEnd.
[[nodiscard]] HRESULT WriteRowEnd(PdfWriter& writer, const ColorScheme& scheme, std::uint32_t cellEnd, std::uint32_t rowEnd,
    std::uint32_t y, std::uint32_t lines);

// The width a text placed in a cell `width` wide may take: the cell less the text's inset
// on the left and as much on the right.
std::uint32_t TextRoom(std::uint32_t width);

} // namespace fdx
