/*
 * Compares the drawing operators for colours, boxes and cells byte for byte with expected text.
 * Colours are tested first, also under a comma locale, because box and cell output contains them.
 * One square box serves as the pattern from which the rounded variants are derived by replacing
 * corner lines with curves. The cell test then looks at the end of the output, where the colours,
 * the paint operator and the cell's content follow the path.
 */
#include "export/pdf/PdfDrawing.h"

#include "export/pdf/tests/PdfTestSupport.h"

#include <clocale>
#include <cstdio>
#include <string>

namespace fdx {
namespace {

using test::WriterOnBuffer;

TEST(PdfDrawingTest, ColorTextsAreRedGreenBlueWithOneDecimal)
{
    // Red is the lowest byte, and each byte is divided by 255 and rounded. 0x007A3609 gives 9 /
    // 255 = 0.04, 54 / 255 = 0.21 and 122 / 255 = 0.48, printed as 0.0 0.2 0.5. The top byte has
    // no effect, as the last case shows.
    const struct {
        std::uint32_t color;
        const char* text;
    } cases[] = {
        { 0x007A3609, "0.0 0.2 0.5" },
        { 0x00E6E6E6, "0.9 0.9 0.9" },
        { 0x00FFFFFF, "1.0 1.0 1.0" },
        { 0x00FF0000, "0.0 0.0 1.0" },
        { 0x000000FF, "1.0 0.0 0.0" },
        { 0x00000000, "0.0 0.0 0.0" },
        { 0x00008000, "0.0 0.5 0.0" },
        { 0xFF000000, "0.0 0.0 0.0" },
    };
    for (const auto& c : cases) {
        QByteArray text;
        ASSERT_EQ(FormatPdfColor(c.color, text), S_OK);
        EXPECT_EQ(text, QByteArray(c.text)) << std::hex << c.color;
    }
}

// The colour operands print with a point even when the C library formats numbers with a
// comma, whatever locale the run itself is under.
TEST(PdfDrawingTest, ColorTextsKeepTheirPointInACommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the tests' de_DE.UTF-8 locale is missing";
    char probe[8];
    // Proves that the comma locale is really in force; otherwise the test could pass without
    // testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    QByteArray text;
    const HRESULT hr = FormatPdfColor(0x007A3609, text);
    // Restored before the assertions, since a failed ASSERT returns at once and would leave later
    // tests in the comma locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_STREQ(probe, "0,5");
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(text, QByteArray("0.0 0.2 0.5"));
}

// The box at 10, 20 with size 100 by 18 has its right edge at 110 and its top at 38. Corners take
// 4 units, giving 14 and 106 across, 24 and 34 up. The path starts below the top left corner and
// runs clockwise, with each corner as one line into it and one out of it.
constexpr char kSquareBox[] = "10 34 m\r\n"
                              "10 38 l\r\n14 38 l\r\n"
                              "106 38 l\r\n"
                              "110 38 l\r\n110 34 l\r\n"
                              "110 24 l\r\n"
                              "110 20 l\r\n106 20 l\r\n"
                              "14 20 l\r\n"
                              "10 20 l\r\n10 24 l\r\n"
                              "h\r\n"
                              "1 w\r\n0.0 0.0 0.0 RG\r\n1.0 1.0 1.0 rg\r\nB\r\n";

TEST(PdfDrawingTest, SquareBoxRunsRoundFromTheTopLeft)
{
    WriterOnBuffer out;
    ASSERT_EQ(WriteRoundedBox(out.writer(), 10, 20, 100, 18, kPaintStroke | kPaintFill, 0, 0x000000, 0xFFFFFF), S_OK);
    EXPECT_EQ(out.take(), QByteArray(kSquareBox));
}

// Each corner bit turns exactly that corner's two lines into one curve.
TEST(PdfDrawingTest, EachCornerBitRoundsItsCorner)
{
    // In a v curve the current point is the first control point and the corner the second. The
    // curve ends where the corner's second line ended, so the rest of the path stays the same.
    const struct {
        CornerMask corners;
        const char* square;
        const char* curve;
    } cases[] = {
        { kCornerTopLeft, "10 38 l\r\n14 38 l\r\n", "10 38 14 38 v\r\n" },
        { kCornerTopRight, "110 38 l\r\n110 34 l\r\n", "110 38 110 34 v\r\n" },
        { kCornerBottomRight, "110 20 l\r\n106 20 l\r\n", "110 20 106 20 v\r\n" },
        { kCornerBottomLeft, "10 20 l\r\n10 24 l\r\n", "10 20 10 24 v\r\n" },
    };
    // Collects all four replacements for the last check, where mask 15 sets every corner bit.
    QByteArray allRound = kSquareBox;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corners);
        WriterOnBuffer out;
        ASSERT_EQ(WriteRoundedBox(out.writer(), 10, 20, 100, 18, kPaintStroke | kPaintFill, c.corners, 0x000000, 0xFFFFFF), S_OK);
        EXPECT_EQ(out.take(), QByteArray(kSquareBox).replace(c.square, c.curve));
        allRound.replace(c.square, c.curve);
    }
    WriterOnBuffer out;
    ASSERT_EQ(WriteRoundedBox(out.writer(), 10, 20, 100, 18, kPaintStroke | kPaintFill, 15, 0x000000, 0xFFFFFF), S_OK);
    EXPECT_EQ(out.take(), allRound);
}

// Distinct colours per scheme entry show which entries a cell takes.
TEST(PdfDrawingTest, CellTakesItsColoursAndPaintFromItsFlags)
{
    // B fills and strokes, S only strokes, f only fills and n paints nothing. Framed cells take
    // red and blue with mainColors, green and grey without; the unframed cases expect white for
    // both.
    const struct {
        bool framed, filled, mainColors;
        const char* paint;
    } cases[] = {
        { true, true, true, "1.0 0.0 0.0 RG\r\n0.0 0.0 1.0 rg\r\nB\r\n" },
        { true, false, true, "1.0 0.0 0.0 RG\r\n0.0 0.0 1.0 rg\r\nS\r\n" },
        { true, true, false, "0.0 1.0 0.0 RG\r\n0.5 0.5 0.5 rg\r\nB\r\n" },
        { true, false, false, "0.0 1.0 0.0 RG\r\n0.5 0.5 0.5 rg\r\nS\r\n" },
        { false, true, true, "1.0 1.0 1.0 RG\r\n1.0 1.0 1.0 rg\r\nf\r\n" },
        { false, false, false, "1.0 1.0 1.0 RG\r\n1.0 1.0 1.0 rg\r\nn\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paint);
        WriterOnBuffer out;
        const ColorScheme scheme = { 0x000000FF, 0x0000FF00, 0, 0, 0, 0x00FF0000, 0x00808080 };
        ASSERT_EQ(WriteCell(out.writer(), scheme, "BT ET\r\n", 10, 20, 100, 18, c.framed, c.filled, 0, c.mainColors), S_OK);
        const QByteArray bytes = out.take();
        EXPECT_TRUE(bytes.startsWith("10 34 m\r\n"));
        // The content comes after the paint operator, so that the fill does not cover it.
        EXPECT_TRUE(bytes.endsWith("h\r\n1 w\r\n" + QByteArray(c.paint) + "BT ET\r\n")) << bytes.toStdString();
    }
}

} // namespace
} // namespace fdx
