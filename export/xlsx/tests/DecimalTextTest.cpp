/*
 * Pins two conversions at their edges: a signed 64-bit count of hundredths to decimal text, and a
 * column index counted from 0 to its letters.
 */
#include "export/xlsx/DecimalText.h"

#include <gtest/gtest.h>

#include <limits>

namespace fdx {
namespace {

TEST(DecimalTextTest, Hundredths)
{
    // The smallest int64 has no positive counterpart, so its digits cannot come from simply
    // negating it.
    const struct {
        std::int64_t hundredths;
        const char* text;
    } cases[] = {
        { 0, "0.00" },
        { 5, "0.05" },
        { 1205, "12.05" },
        { 401, "4.01" },
        { -150, "-1.50" },
        { -1, "-0.01" },
        { 100, "1.00" },
        { 214748364799, "2147483647.99" },
        { std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HundredthsText(c.hundredths), QString::fromLatin1(c.text)) << c.hundredths;
}

TEST(DecimalTextTest, ColumnNamesGoOnPastZ)
{
    // No letter stands for zero: 26 is AA, not BA, and 702 begins three letters.
    const struct {
        std::uint32_t index;
        const char* name;
    } cases[] = {
        { 0, "A" },
        { 4, "E" },
        { 25, "Z" },
        { 26, "AA" },
        { 27, "AB" },
        { 51, "AZ" },
        { 52, "BA" },
        { 701, "ZZ" },
        { 702, "AAA" },
        { 16383, "XFD" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnName(c.index), QString::fromLatin1(c.name)) << c.index;
}

} // namespace
} // namespace fdx
