#include "export/pdf/FitText.h"

#include "export/pdf/StandardFontWidths.h"

namespace fdx {

namespace {

constexpr std::uint64_t kFontSize = 12;
// Windows-1252 and WinAnsiEncoding both put the ellipsis at 0x85.
constexpr char kEllipsis = '\x85';

// Widths in thousandths of a point at 100 percent, so that the comparisons stay exact.
std::uint64_t Width(std::uint32_t advance)
{
    return advance * kFontSize;
}

} // namespace

FittedLine FitLine(const QByteArray& text, std::uint32_t fontIndex, std::uint32_t room, LineFit fit)
{
    const std::uint64_t available = static_cast<std::uint64_t>(room) * 1000 * 100;
    const std::uint64_t natural = Width(StandardFontAdvance(fontIndex, text));
    if (natural * 100 <= available)
        return { text, 100 };
    // Rounded down, so that the narrowed line never reaches past the room.
    const std::uint64_t percent = available / natural;
    if (percent >= kNarrowestPercent || (fit == LineFit::NarrowOnly && percent > 0))
        return { text, static_cast<std::uint32_t>(percent) };
    if (fit == LineFit::NarrowOnly)
        return { QByteArray(), 100 };
    std::uint64_t used = Width(StandardFontAdvance(fontIndex, static_cast<unsigned char>(kEllipsis)));
    qsizetype kept = 0;
    while (kept < text.size()) {
        const std::uint64_t next = used + Width(StandardFontAdvance(fontIndex, static_cast<unsigned char>(text[kept])));
        if (next * kNarrowestPercent > available)
            break;
        used = next;
        ++kept;
    }
    if (used * kNarrowestPercent > available)
        return { QByteArray(), 100 };
    return { text.left(kept) + kEllipsis, kNarrowestPercent };
}

} // namespace fdx
