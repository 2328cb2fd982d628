/*
 * Wraps by counting characters: 400 / 7 allows 57 to a line. Only lengths are returned, and they
 * add up to the text's length, so a caller finds each line by summing those before it. When memory
 * runs out, the lines found so far stay in lineLengths.
 */
#include "export/pdf/WrapText.h"

#include <algorithm>
#include <new>

namespace fdx {

namespace {

// Courier New at 12 pixels advances 7 pixels for every character once hinted, so a
// monospaced count gives the same fit as measuring the font.
constexpr std::uint32_t kCharacterAdvance = 7;
constexpr std::uint32_t kLineWidth = 400;
constexpr std::uint32_t kBreakSearch = 10;

std::uint32_t CharactersThatFit(std::uint32_t remaining)
{
    return std::min(remaining, kLineWidth / kCharacterAdvance);
}

} // namespace

HRESULT WrapText(QStringView text, std::vector<std::uint32_t>& lineLengths)
{
    try {
        lineLengths.clear();
        const auto length = static_cast<std::uint32_t>(text.size());
        std::uint32_t start = 0;
        do {
            const std::uint32_t remaining = length - start;
            const std::uint32_t fit = CharactersThatFit(remaining);
            if (fit == remaining) {
                lineLengths.push_back(remaining);
                break;
            }
            std::uint32_t end = start + fit;
            // The search starts at the first character past the measure and goes back nine more,
            // so a line broken here keeps at least 48 characters and the loop advances. Repeated
            // "word " breaks at 54.
            for (std::uint32_t back = 0; back < kBreakSearch && back <= start + fit; ++back) {
                if (text[start + fit - back] == QLatin1Char(' ')) {
                    end = start + fit - back;
                    break;
                }
            }
            lineLengths.push_back(end - start);
            start = end;
        } while (start < length);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace fdx
