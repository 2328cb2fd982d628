/*
 * Checks the text steps behind the report: replacing markup characters, splitting and joining
 * lines, converting a record's fields to Windows-1252 and wrapping long text. Most tests run a
 * table of inputs against fixed results. The row test instead compares the direct path,
 * ReportFieldLine, with the same result composed from ReportFieldText, JoinLines and
 * ToWindows1252, so a change to one path must be matched in the other.
 */
#include "export/SanitizeReportText.h"
#include "export/pdf/ReportFieldText.h"
#include "export/pdf/TextLines.h"
#include "export/pdf/WrapText.h"
#include "platform/TextCodec.h"
#include "settings/SettingsTable.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <numeric>

namespace fdx {
namespace {

// Replacement is one character for one, so the length must not change: "Smith & Sons (Deli)" has
// 19 characters before and after, with both parentheses turned into blanks. Accented letters and
// signs such as # and % stay as they are.
TEST(SanitizeReportTextTest, MarkupCharactersBecomeBlanksAndAmpersandsPlus)
{
    const struct {
        const char16_t* text;
        const char16_t* sanitized;
    } cases[] = {
        { u"Smith & Sons (Deli)", u"Smith + Sons  Deli " },
        { u"\"Quote\" it's <b>/\\", u" Quote  it s  b   " },
        { u"Caf\u00e9 #1, 50% off", u"Caf\u00e9 #1, 50% off" },
        { u"", u"" },
    };
    for (const auto& c : cases) {
        const QString sanitized = SanitizeReportText(QStringView(c.text));
        EXPECT_EQ(sanitized, QString::fromUtf16(c.sanitized));
        EXPECT_EQ(sanitized.size(), QStringView(c.text).size());
    }
}

// A carriage return followed by a line feed counts as one break, and a break at the very end opens
// no further line. Empty text still gives one empty line. An empty line in the middle is kept, so
// joining "a", "" and "b" leaves two blanks between the letters.
TEST(TextLinesTest, LinesEndAtEveryKindOfBreak)
{
    const struct {
        QString text;
        QStringList lines;
        QString joined;
    } cases[] = {
        { QString(), { QString() }, QString() },
        { QStringLiteral("one line"), { QStringLiteral("one line") }, QStringLiteral("one line") },
        { QStringLiteral("123 Main Street\r\nChicago, IL  60611"),
            { QStringLiteral("123 Main Street"), QStringLiteral("Chicago, IL  60611") },
            QStringLiteral("123 Main Street Chicago, IL  60611") },
        { QStringLiteral("a\nb\rc"), { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, QStringLiteral("a b c") },
        { QStringLiteral("a\r\n\r\nb"), { QStringLiteral("a"), QString(), QStringLiteral("b") }, QStringLiteral("a  b") },
        { QStringLiteral("a\r\n"), { QStringLiteral("a") }, QStringLiteral("a") },
        { QStringLiteral("\n"), { QString() }, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList lines;
        for (const QStringView line : SplitLines(QStringView(c.text)))
            lines.append(line.toString());
        EXPECT_EQ(lines, c.lines);
        // The byte overload of SplitLines has to agree with the UTF-16 one. The cases are plain
        // ASCII, so the conversion to Latin-1 loses nothing and the same expected lines serve for
        // both.
        QStringList narrowLines;
        const QByteArray narrow = c.text.toLatin1();
        for (const QByteArrayView line : SplitLines(QByteArrayView(narrow)))
            narrowLines.append(QString::fromLatin1(line));
        EXPECT_EQ(narrowLines, c.lines);
        EXPECT_EQ(JoinLines(c.text), c.joined);
    }
}

// A table row takes each field in one pass from the record's UTF-16; it must give the bytes of
// the field's text sanitised, joined to one line and converted, for every field and text.
TEST(ReportTextTest, RowLinesAreTheFieldTextsJoinedAndConverted)
{
    // The euro sign and the dash exist in Windows-1252, while the Japanese characters and the
    // emoji do not; the emoji is also a surrogate pair, two UTF-16 units for one character. Both
    // paths must treat them alike.
    const QString texts[] = {
        QString(),
        QStringLiteral("Caf\u00e9 & Co (\"best\") <b>/\\'"),
        QStringLiteral("a\r\n\r\nb\nc\rd\r\n"),
        QStringLiteral("\n"),
        QStringLiteral("\u20ac 12 \u2014 \u65e5\u672c \U0001F600 end"),
        QString(249, QLatin1Char('w')),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        ExpenseRecord record = ZeroedRecord();
        record.date = SystemTime { 2026, 3, 0, 7 };
        record.amountWhole = 1234;
        record.amountHundredths = 5;
        SetRecordText(record.vendor, text);
        SetRecordText(record.field1, text);
        SetRecordText(record.field2, text);
        SetRecordText(record.description, text);
        // Description is taken as the last field; one placed after it in the enumeration would not
        // be tested unless this bound moves too.
        for (std::uint32_t field = 0; field <= static_cast<std::uint32_t>(ReportField::Description); ++field) {
            SCOPED_TRACE(field);
            EXPECT_EQ(ReportFieldLine(record, field), ToWindows1252(JoinLines(ReportFieldText(record, field))));
        }
    }
}

// Returns the line lengths that WrapText gives, after checking that they add up to the whole text.
// No character may be dropped or counted twice, and that includes the blank at a break.
std::vector<std::uint32_t> Wrapped(const QString& text)
{
    std::vector<std::uint32_t> lines;
    EXPECT_EQ(WrapText(text, lines), S_OK);
    EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), 0u), static_cast<std::uint32_t>(text.size()));
    return lines;
}

// 57 characters of 7 pixels fit into 400 pixels.
TEST(WrapTextTest, LinesBreakAtABlankNearTheEndOrWhereTheMeasureEnds)
{
    // The text has 200 characters. After the first break at 54, the second line may reach 54 + 57
    // = 111 and breaks at the blank at 109, giving 55; the third breaks at 164, giving 55 again,
    // and 36 characters remain.
    const QString words = QStringLiteral("word ").repeated(40); // a blank every five characters
    const struct {
        QString text;
        std::vector<std::uint32_t> lines;
    } cases[] = {
        { QString(), { 0 } },
        { QString(57, QLatin1Char('a')), { 57 } },
        { QString(58, QLatin1Char('a')), { 57, 1 } },
        { QString(200, QLatin1Char('a')), { 57, 57, 57, 29 } },
        // Blanks at 4, 9, … 54, 59: the search from 57 down finds 54, and the next line
        // starts with that blank.
        { words, { 54, 55, 55, 36 } },
        // A blank 9 back is still found, 10 back is not.
        { QString(48, QLatin1Char('a')) + QLatin1Char(' ') + QString(20, QLatin1Char('b')), { 48, 21 } },
        { QString(47, QLatin1Char('a')) + QLatin1Char(' ') + QString(20, QLatin1Char('b')), { 57, 11 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Wrapped(c.text), c.lines);
    }
}

} // namespace
} // namespace fdx
