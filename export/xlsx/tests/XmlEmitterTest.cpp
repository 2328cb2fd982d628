/*
 * Pins the exact characters the XML emitter writes for tags, declarations, text and attribute
 * values, then checks that a write error reaches the caller. The first two tests compare decoded
 * output with literal strings, down to single blanks. The last one measures a long part on a
 * device that takes it whole and uses that size to choose where later devices fail.
 */
#include "export/xlsx/XmlEmitter.h"

#include "export/xlsx/tests/XlsxTestSupport.h"
#include "tests/fixtures/FailingDevice.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

using test::EmitFragment;
using test::EmitPart;

TEST(XmlEmitterTest, TagsAndDeclarations)
{
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) {
        xml.Declaration(XmlDeclaration::Plain);
        xml.StartTag(u"a", { { u"x", u"1" }, { u"y", u"2" } });
        xml.EmptyElement(u"b");
        xml.EmptyElement(u"c", { { u"v", u"3" } }, EmptyClose::Slash);
        // An empty attribute pair writes nothing but its leading blank, so the two here leave two
        // blanks before the closing bracket. In the element "e" below, one such pair puts a second
        // blank before r:id.
        xml.StartTag(u"d", { { u"s", u"8" }, {}, {} });
        xml.EndTag(u"d");
        xml.EmptyElement(u"e", { { u"n", u"1" }, {}, { u"r:id", u"rId3" } });
        // Empty text still gets a start and an end tag, not the short form of an empty element.
        xml.TextElement(u"t", u"");
        xml.EndTag(u"a");
    }),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>"
                       "<a x=\"1\" y=\"2\"><b /><c v=\"3\"/><d s=\"8\"  ></d><e n=\"1\"  r:id=\"rId3\" /><t></t></a>"));
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { xml.Declaration(XmlDeclaration::BlankBeforeEnd); }),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>"));
}

// Markup characters are escaped and characters XML 1.0 cannot hold are left out; every
// other character, outside the Basic Multilingual Plane too, comes through unchanged.
TEST(XmlEmitterTest, TextIsEscapedAndCleaned)
{
    // Some literals are split because a \x escape takes in as many hex digits as follow: unsplit,
    // the "b" after \x0001 would become part of the number. A surrogate pair is kept whole, while
    // a high or low half on its own is dropped.
    const struct {
        QString text;
        QString written;
    } cases[] = {
        { QStringLiteral("Meals"), QStringLiteral("Meals") },
        { QStringLiteral("Tom & Jerry's <Diner> \"24h\""),
            QStringLiteral("Tom &amp; Jerry&apos;s &lt;Diner&gt; &quot;24h&quot;") },
        { QStringLiteral("&amp;"), QStringLiteral("&amp;amp;") },
        { QStringLiteral("Caf\u00e9 \u20ac 5"), QStringLiteral("Caf\u00e9 \u20ac 5") },
        { QStringLiteral("line\r\nnext\ttab"), QStringLiteral("line\r\nnext\ttab") },
        { QString::fromUtf16(u"a\x0001"
                             "b\x001F"
                             "c\x000B"
                             "d"),
            QStringLiteral("abcd") },
        { QString::fromUtf16(u"x\xFFFE"
                             "y\xFFFF"
                             "z"),
            QStringLiteral("xyz") },
        { QString::fromUtf16(u"\xD83D\xDE00 smile"), QString::fromUtf16(u"\xD83D\xDE00 smile") },
        { QString::fromUtf16(u"lone\xD83D"
                             " high"),
            QStringLiteral("lone high") },
        { QString::fromUtf16(u"lone\xDE00"
                             " low"),
            QStringLiteral("lone low") },
        { QString::fromUtf16(u"end\xD83D"), QStringLiteral("end") },
    };
    for (const auto& c : cases) {
        // Each case runs as element text and as an attribute value, since both must be escaped and
        // cleaned alike.
        EXPECT_EQ(EmitFragment([&](XmlEmitter& xml) { xml.Text(c.text); }), c.written) << c.text.toStdString();
        EXPECT_EQ(EmitFragment([&](XmlEmitter& xml) {
            xml.EmptyElement(u"e", { { u"v", c.text } });
        }),
            QStringLiteral("<e v=\"") + c.written + QStringLiteral("\" />"))
            << c.text.toStdString();
    }
}

// A long part goes out in pieces; a sink that fails at any byte fails the part.
TEST(XmlEmitterTest, SinkFailingAnywhereFailsThePart)
{
    auto writeLongPart = [](XmlEmitter& xml) {
        xml.Declaration(XmlDeclaration::Plain);
        for (int i = 0; i < 2000; ++i)
            xml.TextElement(u"v", QString::number(i));
    };
    test::FailingDevice complete;
    {
        OutputFile output;
        ASSERT_EQ(output.OpenOutputDevice(&complete), S_OK);
        XmlEmitter xml(output);
        writeLongPart(xml);
        ASSERT_EQ(xml.Finish(), S_OK);
    }
    // The part has the mark, 56 characters of declaration and 20890 of elements, or 20947 units
    // and 41894 bytes. Halving that and taking off the mark leaves the 20946 characters expected
    // below.
    const qsizetype total = complete.bytes().size();
    ASSERT_GT(total, 2 * 8192);
    EXPECT_EQ(test::DecodePart(complete.bytes()).size(), total / 2 - 1);
    // The limits fail the first byte, split the first unit, fall on and just past multiples of
    // 8192, and lose just the last byte. That last case passes only if Finish reports an error
    // from the final piece.
    for (qsizetype limit : { qsizetype(0), qsizetype(1), qsizetype(8192), qsizetype(2 * 8192 + 1), total - 1 }) {
        // Declared before the output file, so the device is destroyed after it.
        test::FailingDevice device(limit);
        OutputFile output;
        ASSERT_EQ(output.OpenOutputDevice(&device), S_OK);
        XmlEmitter xml(output);
        writeLongPart(xml);
        EXPECT_EQ(xml.Finish(), E_FAIL) << "limit " << limit;
    }
}

} // namespace
} // namespace fdx
