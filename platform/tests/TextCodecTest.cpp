/*
 * Checks the conversion between UTF-16 and Windows-1252 in both directions, including the
 * characters that the code page keeps in 0x80 to 0x9F.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(TextCodec, Windows1252KeepsWhatItCanAndMarksTheRest)
{
    const struct {
        const char16_t* text;
        QByteArray bytes;
    } cases[] = {
        { u"Plain ASCII", "Plain ASCII" },
        { u"caf\u00E9 \u00FF", "caf\xE9 \xFF" },
        { u"\u20AC\u201C\u201D\u2122\u0178", "\x80\x93\x94\x99\x9F" },
        { u"\u03A9\u4E2D", "??" },
        { u"\U0001F600", "??" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToWindows1252(QStringView(c.text)), c.bytes);
        // A character outside the basic plane is two UTF-16 units, so U+1F600 gives two question
        // marks, not one.
        EXPECT_EQ(ToWindows1252(QStringView(c.text)).size(), QStringView(c.text).size()) << "one byte per unit";
    }
    EXPECT_EQ(FromWindows1252("\x80 \xE9"), QString::fromUtf16(u"\u20AC \u00E9"));
}

} // namespace
} // namespace fdx
