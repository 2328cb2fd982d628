#pragma once

#include "platform/HResult.h"
#include "export/pdf/PdfDrawing.h"
#include "export/pdf/PdfWriter.h"

#include <QByteArray>

#include <cstdint>

namespace fdx {

// One row high (18 points) with its box at (x − 5, y − 5) for a text placed at (x, y).
HRESULT WriteTextCell(PdfWriter& writer, const ColorScheme& scheme, const QByteArray& textBlock, std::uint32_t x, std::uint32_t y,
    std::uint32_t width, bool framed, bool filled, CornerMask corners, bool mainColors);

// The white cell that ends a row one point after its last cell (which ends at cellEnd) and
// reaches rowEnd, covering whatever text ran past the cells; no wider than 0 when the cells
// already reach past rowEnd.
HRESULT WriteRowEnd(PdfWriter& writer, const ColorScheme& scheme, std::uint32_t cellEnd, std::uint32_t rowEnd, std::uint32_t y);

} // namespace fdx
