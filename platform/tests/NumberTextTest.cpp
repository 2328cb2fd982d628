/*
 * Checks that ScanNumber reads a leading number the way the C locale does, while the process runs
 * under a German locale. A table covers signs, blanks, exponents, hexadecimal and trailing text.
 */
#include "platform/NumberText.h"

#include <QString>

#include <clocale>
#include <cmath>

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(NumberText, ReadsAsPercentFInTheCLocale)
{
    // The process locale must not change how a point is read.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the tests' de_DE.UTF-8 locale is missing";
    // "1,5" is the telling case: it must stop at the comma and give 1, where German rules would
    // read 1.5.
    const struct {
        const char16_t* text;
        bool ok;
        double value;
    } cases[] = {
        { u"12.5", true, 12.5 },
        { u"  -3", true, -3 },
        { u"+4.25x", true, 4.25 },
        { u"1,5", true, 1 },
        { u".5", true, 0.5 },
        { u"2e2", true, 200 },
        { u"0x10", true, 16 },
        { u"", false, 0 },
        { u"abc", false, 0 },
        { u",5", false, 0 },
        { u"\u00A012", false, 0 },
        { u"7\u00BD", true, 7 },
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(ScanNumber(QStringView(c.text), value), c.ok) << QString::fromUtf16(c.text).toStdString();
        if (c.ok) {
            EXPECT_EQ(value, c.value) << QString::fromUtf16(c.text).toStdString();
        }
    }
    // NaN is unequal even to itself, so it cannot stand in the table.
    double value = 0;
    ASSERT_TRUE(ScanNumber(u"nan", value));
    EXPECT_TRUE(std::isnan(value));
    // The locale belongs to the whole process, so later tests need it reset.
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace fdx
