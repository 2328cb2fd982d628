#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace fdx {

// How far a character of an 8-bit (Windows-1252) text advances in a standard Type 1 font
// (an index into kStandardPdfFonts) written with WinAnsiEncoding, in thousandths of the
// font size: the widths a viewer lays the text out with, since the fonts are not embedded.
// Control characters have no glyph and do not advance; an index past the list measures as
// Courier.
std::uint32_t StandardFontAdvance(std::uint32_t fontIndex, unsigned char character);
// The advance of a whole text, which PDF draws without kerning.
std::uint32_t StandardFontAdvance(std::uint32_t fontIndex, QByteArrayView text);

} // namespace fdx
