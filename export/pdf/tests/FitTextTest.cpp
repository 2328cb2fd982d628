/*
 * Checks how a line's width is measured from its characters' advances and how the line is then
 * fitted to a given room. The first test pins single advances and the sum for a date. The second
 * builds on those measures: it fits each text, compares the resulting text and percentage, then
 * measures the fitted text again to see that it stays within the room.
 */
#include "export/pdf/FitText.h"
#include "export/pdf/StandardFontWidths.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

// Font indices as the calls take them; index 4 is also the one WriteFontObject names Times-Roman.
constexpr std::uint32_t kHelvetica = 0;
constexpr std::uint32_t kHelveticaOblique = 2;
constexpr std::uint32_t kTimesRoman = 4;
constexpr std::uint32_t kTimesBold = 5;
constexpr std::uint32_t kCourier = 8;

// Spot checks against Adobe's published metrics.
TEST(StandardFontWidthsTest, CharactersAdvanceAsTheFontsMetricsSay)
{
    const struct {
        std::uint32_t font;
        unsigned char character;
        std::uint32_t advance;
    } cases[] = {
        { kHelvetica, ' ', 278 },
        { kHelvetica, 'W', 944 },
        { kHelvetica, '@', 1015 },
        { kHelveticaOblique, 'W', 944 },
        { kTimesRoman, 'W', 944 },
        { kTimesRoman, '0', 500 },
        { kTimesRoman, '/', 278 },
        { kTimesRoman, 0xE9, 444 }, // é
        { kTimesRoman, 0x80, 500 }, // the euro sign
        { kTimesRoman, 0x85, 1000 }, // the ellipsis
        { kTimesBold, '\'', 278 },
        { kCourier, 'W', 600 },
        { kCourier, 'i', 600 },
        { kTimesRoman, '\t', 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.font << ", character " << unsigned(c.character));
        EXPECT_EQ(StandardFontAdvance(c.font, c.character), c.advance);
    }
    // A text advances by the plain sum of its characters, here 4556, with no kerning between them.
    EXPECT_EQ(StandardFontAdvance(kTimesRoman, QByteArrayView("12/24/2026")), 8 * 500u + 2 * 278u);
}

// The room is a cell's width less 10.
TEST(FitTextTest, LinesAreKeptNarrowedOrCutToTheirRoom)
{
    // Percentages round down: the date in Courier advances 10 * 600 = 6000, which is 72 at size
    // 12, and 63 / 72 is 87.5 percent, so 87. NarrowOrCut stops at 70 and then shortens the text,
    // with the ellipsis counted in: "Taxi to th" and its ellipsis advance 4889, and 58.67 * 0.7 =
    // 41.07 still fits 42.
    const struct {
        const char* name;
        QByteArray text;
        std::uint32_t font;
        std::uint32_t room;
        LineFit fit;
        QByteArray fitted;
        std::uint32_t widthPercent;
    } cases[] = {
        { "a date fits the date column", "12/24/2026", kTimesRoman, 63, LineFit::NarrowOnly, "12/24/2026", 100 },
        { "in Courier it is narrowed", "12/24/2026", kCourier, 63, LineFit::NarrowOnly, "12/24/2026", 87 },
        { "a word a little too wide is narrowed", "Transportation", kTimesRoman, 63, LineFit::NarrowOrCut, "Transportation", 89 },
        { "an amount in the amount column", "$1,234.50", kTimesRoman, 42, LineFit::NarrowOnly, "$1,234.50", 87 },
        { "down to 70 percent exactly", "$500,000.03", kTimesRoman, 42, LineFit::NarrowOrCut, "$500,000.03", 70 },
        { "further a text is cut", "Taxi to the airport", kTimesRoman, 42, LineFit::NarrowOrCut, "Taxi to th\x85", 70 },
        { "wide letters", "WWWWWWWWWW", kHelvetica, 63, LineFit::NarrowOrCut, "WWWWWW\x85", 70 },
        { "an amount never is", "$1,234,567.89", kTimesRoman, 42, LineFit::NarrowOnly, "$1,234,567.89", 60 },
        { "no room", "x", kTimesRoman, 0, LineFit::NarrowOrCut, "", 100 },
        { "no room for an amount", "$1.00", kTimesRoman, 0, LineFit::NarrowOnly, "", 100 },
        { "no text", "", kTimesRoman, 0, LineFit::NarrowOrCut, "", 100 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedLine line = FitLine(c.text, c.font, c.room, c.fit);
        EXPECT_EQ(line.text, c.fitted);
        // Advances are thousandths of the type size, so the bound below scales both sides by 1000
        // and 100 and compares whole numbers without rounding.
        EXPECT_EQ(line.widthPercent, c.widthPercent);
        // What is drawn never reaches past the room.
        EXPECT_LE(StandardFontAdvance(c.font, line.text) * 12 * line.widthPercent, c.room * 1000 * 100);
    }
}

} // namespace
} // namespace fdx
