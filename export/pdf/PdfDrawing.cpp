/*
 * Draws report cells as path operators followed by a prepared text block. WriteCell picks colours
 * and paint flags and passes them to WriteRoundedBox, which gets both colour operands from
 * PdfColorText, builds the whole outline in a fixed buffer and hands it to the writer in one call.
 * PdfColorText keeps recent results of FormatPdfColor in per-thread storage, so threads that
 * format at the same time share no colour state and need no lock.
 */
#include "export/pdf/PdfDrawing.h"

#include "export/pdf/PdfTextBuffer.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

namespace fdx {

namespace {

constexpr std::uint32_t kCornerInset = 4;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
// Three components of three characters, such as "0.5", and the two blanks between them.
constexpr qsizetype kColorTextLength = 11;

// One component scaled by the single-precision 1/255, printed like "%1.1f" in the C locale.
bool AppendComponent(std::uint32_t byte, QByteArray& text)
{
    // A byte of 0 to 255 gives 0.0 to 1.0, so the text has three characters: 128 becomes 0.502 and
    // prints as "0.5".
    const float value = static_cast<float>(byte) * (1.0f / 255.0f);
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
    if (error != std::errc())
        return false;
    text.append(digits, end - digits);
    return true;
}

// Every line of a box: the longest, a curve of four ten-digit numbers, takes 47 bytes.
using BoxText = PdfTextBuffer<512>;

// A corner from its control point to its end point: a curve when rounded, else two lines
// that meet in the corner itself.
void AppendCorner(
    BoxText& text, bool rounded, std::uint32_t cornerX, std::uint32_t cornerY, std::uint32_t endX, std::uint32_t endY)
{
    // The "v" operator takes the current point as its first control point, so only the corner and
    // the end point are written.
    if (rounded) {
        text.appendNumber(cornerX);
        text.append(' ');
        text.appendNumber(cornerY);
        text.append(' ');
        text.appendPoint(endX, endY, " v\r\n");
        return;
    }
    text.appendPoint(cornerX, cornerY, " l\r\n");
    text.appendPoint(endX, endY, " l\r\n");
}

// With neither flag set the result is "n", which ends the path without painting it.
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
    // PdfColorText copies exactly this many bytes into its entry, so a text of another length must
    // not get through.
    if (result.size() != kColorTextLength)
        return E_FAIL;
    text = result;
    return S_OK;
}

bool PdfColorText(std::uint32_t color, std::string_view& text)
{
    struct Entry {
        std::uint32_t color = 0;
        bool used = false;
        char text[kColorTextLength];
    };
    thread_local Entry entries[8];
    thread_local std::size_t next = 0;
    for (const Entry& entry : entries) {
        // The used flag tells a stored black, colour 0, from an entry that was never filled.
        if (entry.used && entry.color == color) {
            text = std::string_view(entry.text, kColorTextLength);
            return true;
        }
    }
    QByteArray formatted;
    if (FAILED(FormatPdfColor(color, formatted)))
        return false;
    Entry& entry = entries[next];
    next = (next + 1) % std::size(entries);
    entry.color = color;
    entry.used = true;
    std::memcpy(entry.text, formatted.constData(), kColorTextLength);
    text = std::string_view(entry.text, kColorTextLength);
    return true;
}

HRESULT WriteRoundedBox(PdfWriter& writer, std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
    PaintFlags paint, CornerMask corners, std::uint32_t lineColor, std::uint32_t fillColor)
{
    const std::uint32_t r = kCornerInset;
    const std::uint32_t top = y + height;
    const std::uint32_t right = x + width;
    std::string_view line;
    std::string_view fill;
    if (!PdfColorText(lineColor, line) || !PdfColorText(fillColor, fill))
        return E_FAIL;
    BoxText text;
    // The path runs clockwise from just below the top-left corner. For x 10, y 20, width 100 and
    // height 30 it starts at 10 46, and the first corner leads through 10 50 to 14 50.
    text.appendPoint(x, top - r, " m\r\n");
    AppendCorner(text, corners & kCornerTopLeft, x, top, x + r, top);
    text.appendPoint(right - r, top, " l\r\n");
    AppendCorner(text, corners & kCornerTopRight, right, top, right, top - r);
    text.appendPoint(right, y + r, " l\r\n");
    AppendCorner(text, corners & kCornerBottomRight, right, y, right - r, y);
    text.appendPoint(x + r, y, " l\r\n");
    AppendCorner(text, corners & kCornerBottomLeft, x, y, x, y + r);
    // Closing the path draws the left edge, from the end of the bottom-left corner up to the
    // start.
    text.append("h\r\n1 w\r\n");
    text.append(line);
    text.append(" RG\r\n");
    text.append(fill);
    text.append(" rg\r\n");
    text.append(PaintOperator(paint));
    text.append("\r\n");
    // A failed append leaves its mark for good, so this one check covers every append above, and
    // an incomplete box is not written.
    if (text.failed())
        return E_FAIL;
    return WritePdfBytes(writer, text.data(), text.size());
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
    // The box goes first because later content paints over earlier content; the text would
    // otherwise vanish under the fill.
    if (FAILED(WriteRoundedBox(writer, x, y, width, height, paint, corners, lineColor, fillColor)))
        return E_FAIL;
    return WritePdfText(writer, textBlock);
}

} // namespace fdx
