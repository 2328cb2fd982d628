#pragma once

#include "export/pdf/PdfWriter.h"
#include "platform/HResult.h"
#include "settings/SettingsTable.h"

#include <QByteArray>

#include <cstdint>
#include <string_view>

namespace fdx {

// Corners of a box drawn round; the others are square.
using CornerMask = std::uint32_t;
inline constexpr CornerMask kCornerTopLeft = 1;
inline constexpr CornerMask kCornerTopRight = 2;
inline constexpr CornerMask kCornerBottomRight = 4;
inline constexpr CornerMask kCornerBottomLeft = 8;

// How a box path is painted.
using PaintFlags = std::uint32_t;
inline constexpr PaintFlags kPaintStroke = 1;
inline constexpr PaintFlags kPaintFill = 2;

// A colour 0x00BBGGRR as the three operands of "rg"/"RG", red first, each with one decimal:
// 0x007A3609 is "0.0 0.2 0.5". Always 11 characters and always with a point.
[[nodiscard]] HRESULT FormatPdfColor(std::uint32_t color, QByteArray& text);
// The same text, formatted once per thread for each of the few colours a report uses and
// then handed out from there; false when the colour cannot be formatted.
[[nodiscard]] bool PdfColorText(std::uint32_t color, std::string_view& text);

// A box in points (origin bottom-left) whose chosen corners are rounded with a Bézier
// curve 4 points in, then stroked and/or filled in the two colours.
[[nodiscard]] HRESULT WriteRoundedBox(PdfWriter& writer, std::uint32_t x, std::uint32_t y, std::uint32_t width,
    std::uint32_t height, PaintFlags paint, CornerMask corners, std::uint32_t lineColor, std::uint32_t fillColor);

// A report cell: its box, then the text block as prepared. A framed cell takes the main or
// the alternate line and fill colours of the scheme; an unframed one is white and covers
// what ran into it from the left when filled.
[[nodiscard]] HRESULT WriteCell(PdfWriter& writer, const ColorScheme& scheme, const QByteArray& textBlock, std::uint32_t x,
    std::uint32_t y, std::uint32_t width, std::uint32_t height, bool framed, bool filled, CornerMask corners, bool mainColors);

} // namespace fdx
