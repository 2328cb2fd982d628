#include "export/pdf/PdfDrawing.h"

#include "export/pdf/PdfFormat.h"

#include <charconv>

namespace fdx {

namespace {

constexpr std::uint32_t kCornerInset = 4;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::size_t kLineCapacity = 100;
constexpr qsizetype kColorTextLength = 11;

// One component scaled by the single-precision 1/255, printed like "%1.1f" in the C locale.
bool AppendComponent(std::uint32_t byte, QByteArray& text)
{
    const float value = static_cast<float>(byte) * (1.0f / 255.0f);
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
    if (error != std::errc())
        return false;
    text.append(digits, end - digits);
    return true;
}

// A corner from its control point to its end point: a curve when rounded, else two lines
// that meet in the corner itself.
HRESULT WriteCorner(
    PdfWriter& writer, bool rounded, std::uint32_t cornerX, std::uint32_t cornerY, std::uint32_t endX, std::uint32_t endY)
{
    if (rounded)
        return WritePdfFormatted(writer, kLineCapacity, "%u %u %u %u v\r\n", cornerX, cornerY, endX, endY);
    return WritePdfFormatted(writer, kLineCapacity, "%u %u l\r\n%u %u l\r\n", cornerX, cornerY, endX, endY);
}

char PaintOperator(PaintFlags paint)
{
    const bool stroke = paint & kPaintStroke;
    const bool fill = paint & kPaintFill;
    if (stroke)
        return fill ? 'B' : 'S';
    return fill ? 'f' : 'n';
}

} // namespace

HRESULT FormatPdfColor(std::uint32_t color, QByteArray& text)
{
    text.clear();
    QByteArray result;
    if (!AppendComponent(color & 0xFF, result))
        return E_FAIL;
    result.append(' ');
    if (!AppendComponent((color >> 8) & 0xFF, result))
        return E_FAIL;
    result.append(' ');
    if (!AppendComponent((color >> 16) & 0xFF, result))
        return E_FAIL;
    if (result.size() != kColorTextLength)
        return E_FAIL;
    text = result;
    return S_OK;
}

HRESULT WriteRoundedBox(PdfWriter& writer, std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
    PaintFlags paint, CornerMask corners, std::uint32_t lineColor, std::uint32_t fillColor)
{
    const std::uint32_t r = kCornerInset;
    const std::uint32_t top = y + height;
    const std::uint32_t right = x + width;
    QByteArray line;
    QByteArray fill;
    if (FAILED(FormatPdfColor(lineColor, line)) || FAILED(FormatPdfColor(fillColor, fill)))
        return E_FAIL;
    if (FAILED(WritePdfFormatted(writer, kLineCapacity, "%u %u m\r\n", x, top - r))
        || FAILED(WriteCorner(writer, corners & kCornerTopLeft, x, top, x + r, top))
        || FAILED(WritePdfFormatted(writer, kLineCapacity, "%u %u l\r\n", right - r, top))
        || FAILED(WriteCorner(writer, corners & kCornerTopRight, right, top, right, top - r))
        || FAILED(WritePdfFormatted(writer, kLineCapacity, "%u %u l\r\n", right, y + r))
        || FAILED(WriteCorner(writer, corners & kCornerBottomRight, right, y, right - r, y))
        || FAILED(WritePdfFormatted(writer, kLineCapacity, "%u %u l\r\n", x + r, y))
        || FAILED(WriteCorner(writer, corners & kCornerBottomLeft, x, y, x, y + r)) || FAILED(WritePdfText(writer, "h\r\n")))
        return E_FAIL;
    return WritePdfFormatted(
        writer, kLineCapacity, "1 w\r\n%s RG\r\n%s rg\r\n%c\r\n", line.constData(), fill.constData(), PaintOperator(paint));
}

HRESULT WriteCell(PdfWriter& writer, const ColorScheme& scheme, const QByteArray& textBlock, std::uint32_t x, std::uint32_t y,
    std::uint32_t width, std::uint32_t height, bool framed, bool filled, CornerMask corners, bool mainColors)
{
    std::uint32_t lineColor = kWhite;
    std::uint32_t fillColor = kWhite;
    PaintFlags paint = filled ? kPaintFill : 0;
    if (framed) {
        lineColor = mainColors ? scheme.mainLine : scheme.alternateLine;
        fillColor = mainColors ? scheme.mainFill : scheme.alternateFill;
        paint |= kPaintStroke;
    }
    if (FAILED(WriteRoundedBox(writer, x, y, width, height, paint, corners, lineColor, fillColor)))
        return E_FAIL;
    return WritePdfText(writer, textBlock);
}

} // namespace fdx
