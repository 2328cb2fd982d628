#pragma once

#include <QByteArray>

#include <cstdint>

namespace fdx {

// A line of 8-bit text as it is drawn in its cell: its characters, and how wide it is drawn
// in percent of its natural width.
struct FittedLine {
    QByteArray text;
    std::uint32_t widthPercent = 100;
};

// Narrowing below this makes a text hard to read; what is still too wide is cut.
inline constexpr std::uint32_t kNarrowestPercent = 70;

// A cut date or amount would read as another one, so those are narrowed as far as it takes.
enum class LineFit { NarrowOrCut, NarrowOnly };

// A line of 12-point text in a standard font (an index into kStandardPdfFonts) made to fit
// `room` points: as it is when it fits, else drawn narrower, down to kNarrowestPercent, and
// when even that is too wide, cut after the characters that fit there, with an ellipsis to
// show that the text goes on. With NarrowOnly the line is never cut; only where no room is
// left at all does it show nothing.
FittedLine FitLine(const QByteArray& text, std::uint32_t fontIndex, std::uint32_t room, LineFit fit = LineFit::NarrowOrCut);

} // namespace fdx
