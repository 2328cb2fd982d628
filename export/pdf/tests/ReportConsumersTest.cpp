/*
 * Exports whole reports to a file and has qpdf and the Poppler tools read them back. The fixture's
 * helpers each run one tool on the same path and turn its output into text, a page count, word
 * boxes or a picture. Tests set the settings first, add expenses, call rebuild where they added or
 * changed records themselves, export, and only then call the helpers. The tools have to be
 * installed, since a program that cannot start reports exit code -1 and fails the check.
 */
#include "export/pdf/ExportPdfReport.h"

#include "export/pdf/tests/ReportFixture.h"
#include "platform/Locale.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace fdx {
namespace {

using test::RunTool;

// Real readers of PDF files check what the byte-level tests cannot: that the document is
// valid as a whole and that its text reads back as the user typed it.
class ReportConsumersTest : public test::ReportFixture {
protected:
    QString pdfPath() const { return documentsFolder() + QStringLiteral("/Expenses.PDF"); }

    // The final "-" sends the text to standard output. Options passed in replace the default, so a
    // caller that selects pages loses -layout unless it repeats it.
    QString pdfText(const QStringList& options = { QStringLiteral("-layout") })
    {
        const test::ToolResult result
            = RunTool(QStringLiteral("pdftotext"), options + QStringList { pdfPath(), QStringLiteral("-") });
        // An EXPECT, because ASSERT cannot be used in a function that returns a value; the caller
        // goes on with whatever text there is.
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        return QString::fromUtf8(result.output);
    }

    int pageCount()
    {
        const test::ToolResult result = RunTool(QStringLiteral("pdfinfo"), { pdfPath() });
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        for (const QByteArray& line : result.output.split('\n')) {
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        }
        // Matches no page count a test expects.
        return -1;
    }

    // Page `page` (from 1) as pdftoppm draws it at 72 dots per inch: one pixel a point, the
    // top row at y = 792.
    QImage renderedPage(int page)
    {
        // With -singlefile the tool adds only ".png" to this base, no page number, so each call
        // overwrites the picture of the one before. The image is loaded before returning and does
        // not depend on the file afterwards.
        const QString base = root() + QStringLiteral("/page");
        const QString number = QString::number(page);
        const test::ToolResult result = RunTool(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdfPath(), base });
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        return QImage(base + QStringLiteral(".png"));
    }

    // The words of page 1 as pdftotext places them, in points from the top left.
    struct Word {
        QString text;
        // Here y grows downwards, the opposite of the coordinates the report is drawn in.
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    QList<Word> pageWords()
    {
        const test::ToolResult result = RunTool(QStringLiteral("pdftotext"),
            { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                pdfPath(), QStringLiteral("-") });
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        // Groups 1 to 4 are the box and group 5 the text, which moves to the front when a Word is
        // filled.
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        QList<Word> words;
        for (auto match = word.globalMatch(QString::fromUtf8(result.output)); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            words.append({ m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                m.captured(4).toDouble() });
        }
        return words;
    }

    void expectQpdfAccepts()
    {
        // qpdf exits with 3 for mere warnings, so a file it can read only after repairs fails here
        // too.
        const test::ToolResult result = RunTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), pdfPath() });
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        EXPECT_TRUE(result.output.contains("No syntax or stream encoding errors found")) << result.output.toStdString();
    }
};

TEST_F(ReportConsumersTest, StatementReadsBackWithItsTextsAndTotal)
{
    // Accents, parentheses and a backslash go through both conversion and escaping, and must read
    // back exactly as typed.
    ASSERT_EQ(WriteText(SettingId::CompanyName, u"Caf\u00e9 Noir (Paris)"), S_OK);
    ASSERT_EQ(WriteText(SettingId::ReportTitle, u"March \\ Trip"), S_OK);
    ExpenseRecord& cafe = addExpense(0, 7, 25);
    SetRecordText(cafe.vendor, u"Caf\u00e9 R\u00f6sti");
    addExpense(1, 100, 75);
    rebuild();
    ASSERT_EQ(exportToFile(pdfPath()), S_OK);
    expectQpdfAccepts();
    EXPECT_EQ(pageCount(), 1);
    // pdftotext gives plain blanks where the currency format has no-break spaces.
    const QString text = pdfText().replace(QChar(0xA0), QLatin1Char(' '));
    // The row amounts follow the user's locale, but the total is written with a point everywhere:
    // 7.25 + 100.75 = 108.00.
    const QStringList expected
        = { QStringLiteral("March \\ Trip"), QStringLiteral("Report Information"), QStringLiteral("Caf\u00e9 Noir (Paris)"),
              QStringLiteral("Caf\u00e9 R\u00f6sti"), FormatLocaleCurrency(7.25), FormatLocaleCurrency(100.75),
              QStringLiteral("TOTAL:"), QStringLiteral("108.00"), QStringLiteral("Category"), QStringLiteral("Meals") };
    // Taken by value, as the no-break spaces are replaced in it.
    for (QString shown : expected) {
        shown.replace(QChar(0xA0), QLatin1Char(' '));
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(ReportConsumersTest, ManyPagesWithReceiptsAndLogoAreValid)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    const QString logo = root() + QStringLiteral("/logo.jpg");
    test::WriteFileBytes(logo, test::MakeJpeg(400, 120));
    addExpenseWithReceipt(0, test::MakeJpeg(480, 640));
    addExpenseWithReceipt(1, test::MakeJpeg(64, 64, test::JpegColours::Grey));
    // 51 expenses without a receipt join the two with one, making 53.
    for (std::uint32_t n = 2; n < 53; ++n)
        addExpense(n, 1, 1);
    rebuild();
    ASSERT_EQ(exportToFile(pdfPath(), logo), S_OK);
    expectQpdfAccepts();
    // Three summary pages, then one detail page for each expense, whether or not it has a receipt.
    // Page 56 is therefore the last detail page.
    EXPECT_EQ(pageCount(), 3 + 53);
    const QString firstPage = pdfText(
        { QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1") });
    // The first page holds 22 rows, Row-000 to Row-021, and the total waits for the last summary
    // page.
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Row-021")));
    EXPECT_FALSE(firstPage.contains(QStringLiteral("Row-022")));
    EXPECT_FALSE(firstPage.contains(QStringLiteral("TOTAL:")));
    const QString lastSummary = pdfText({ QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"), QStringLiteral("3") });
    EXPECT_TRUE(lastSummary.contains(QStringLiteral("Row-052")));
    EXPECT_TRUE(lastSummary.contains(QStringLiteral("TOTAL:")));
    EXPECT_TRUE(lastSummary.contains(QStringLiteral("76.51"))) << lastSummary.toStdString(); // 2 × 12.50 + 51 × 1.01
    const QString detail = pdfText({ QStringLiteral("-f"), QStringLiteral("56"), QStringLiteral("-l"), QStringLiteral("56") });
    EXPECT_TRUE(detail.contains(QStringLiteral("Row-052")));
    EXPECT_TRUE(detail.contains(QStringLiteral("Description")));

    const test::ToolResult images = RunTool(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdfPath() });
    EXPECT_EQ(images.exitCode, 0);
    // pdfimages lists width and height in columns. The 234 × 234 picture is none of those
    // supplied: it appears for expenses without a usable receipt.
    EXPECT_TRUE(images.output.contains("400   120")) << images.output.toStdString();
    EXPECT_TRUE(images.output.contains("480   640")) << images.output.toStdString();
    EXPECT_TRUE(images.output.contains("234   234")) << images.output.toStdString();
}

// Past the 5 120 objects and the 2 048-byte resource dictionary documents were once limited
// to (51 112 table rows, 130 receipt pages), the whole document stays valid and its last
// page shows the last expense (by vendor, "Row-9999").
TEST_F(ReportConsumersTest, SixtyThousandRowsMakeAValidDocument)
{
    // Vendors sort as text, so "Row-9999" comes after "Row-59999" because 9 is greater than 5.
    addExpenses(60000);
    ASSERT_EQ(exportToFile(pdfPath()), S_OK);
    EXPECT_FALSE(messageShown);
    expectQpdfAccepts();
    const int pages = pageCount();
    // A loose lower bound: 60 000 rows on 1 900 pages would be about 32 a page.
    EXPECT_GT(pages, 1900);
    const QString last = QString::number(pages);
    const QString lastPage = pdfText({ QStringLiteral("-f"), last, QStringLiteral("-l"), last });
    EXPECT_TRUE(lastPage.contains(QStringLiteral("Row-9999"))) << lastPage.toStdString();
    EXPECT_TRUE(lastPage.contains(QStringLiteral("TOTAL:"))) << lastPage.toStdString();
}

TEST_F(ReportConsumersTest, ThreeHundredReceiptPagesMakeAValidDocument)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    const QByteArray receipt = test::MakeJpeg(480, 640);
    for (std::uint32_t n = 0; n < 300; ++n)
        addExpenseWithReceipt(n, receipt);
    rebuild();
    ASSERT_EQ(exportToFile(pdfPath()), S_OK);
    EXPECT_FALSE(messageShown);
    expectQpdfAccepts();
    // The summary's length is not fixed here, so the last page is taken from the count. With
    // three-digit names text order equals number order, and Row-299 comes last.
    const int pages = pageCount();
    const QString last = QString::number(pages);
    const QString lastPage = pdfText({ QStringLiteral("-f"), last, QStringLiteral("-l"), last });
    EXPECT_TRUE(lastPage.contains(QStringLiteral("Row-299"))) << lastPage.toStdString();
    EXPECT_TRUE(lastPage.contains(QStringLiteral("Description"))) << lastPage.toStdString();
    const test::ToolResult images = RunTool(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdfPath() });
    EXPECT_EQ(images.output.count("480   640"), 300);
    // Two heading lines and one line per receipt, so no other picture is in the document.
    EXPECT_EQ(images.output.count("\n"), 2 + 300);
}

// A receipt cut short used to go into the document as it was, which qpdf then finds damaged.
TEST_F(ReportConsumersTest, ATruncatedReceiptLeavesTheDocumentValid)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    const QByteArray receipt = test::MakeJpeg(480, 640);
    // The first two thirds still hold the JPEG's headers with its size, but the picture data
    // breaks off.
    addExpenseWithReceipt(0, receipt.left(receipt.size() * 2 / 3));
    rebuild();
    ASSERT_EQ(exportToFile(pdfPath()), S_OK);
    expectQpdfAccepts();
    const test::ToolResult images = RunTool(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdfPath() });
    EXPECT_EQ(images.exitCode, 0);
    // The substitute picture is there and the damaged receipt is not, so the export succeeds
    // without it.
    EXPECT_TRUE(images.output.contains("234   234")) << images.output.toStdString();
    EXPECT_FALSE(images.output.contains("480   640")) << images.output.toStdString();
}

// The default address has two lines, and the default columns are 73, 52, 199, 73 and 126
// points wide from x = 45: every word must lie inside its own cell.
TEST_F(ReportConsumersTest, TextsStayInsideTheirCells)
{
    ExpenseRecord& record = addExpense(0, 1234, 50);
    // Too long for one line of any column, so this text has to wrap.
    SetRecordText(record.vendor, u"WWW Worldwide Wholesale Warehouse Supply Company");
    SetRecordText(record.field1, u"Transportation");
    SetRecordText(record.field2, u"Business trip");
    rebuild();
    ASSERT_EQ(exportToFile(pdfPath()), S_OK);
    expectQpdfAccepts();
    const QList<Word> words = pageWords();
    // Returns the first exact match. A missing word is reported and comes back with all
    // coordinates 0, so the checks below still run.
    const auto find = [&words](const QString& text) {
        for (const Word& w : words) {
            if (w.text == text)
                return w;
        }
        ADD_FAILURE() << "no word " << text.toStdString();
        return Word {};
    };
    const Word street = find(QStringLiteral("Street"));
    const Word chicago = find(QStringLiteral("Chicago,"));
    // The second address line starts at the same x as a first line would and lies 18 points lower.
    EXPECT_NEAR(chicago.xMin, 150, 0.01);
    EXPECT_NEAR(chicago.yMin - street.yMin, 18, 0.01);

    // Running sums of the column widths: 45 + 73 = 118, + 52 = 170, + 199 = 369, + 73 = 442, + 126
    // = 568.
    const double cellEdges[] = { 45, 118, 170, 369, 442, 568 };
    // "Transportation" marks the height of the row. Half a point of tolerance picks the words on
    // its first line and leaves out the wrapped lines below.
    const double rowTop = find(QStringLiteral("Transportation")).yMin;
    int rowWords = 0;
    for (const Word& w : words) {
        if (std::abs(w.yMin - rowTop) > 0.5)
            continue;
        ++rowWords;
        SCOPED_TRACE(w.text.toStdString());
        // The first edge beyond the word's left side is the right edge of its cell: a word
        // starting at 374 gets 442. One starting at or past 568 has no cell, so the ASSERT must
        // come before the edge is read.
        const double* cell = std::upper_bound(std::begin(cellEdges), std::end(cellEdges), w.xMin);
        ASSERT_NE(cell, std::end(cellEdges));
        EXPECT_LE(w.xMax, *cell);
    }
    // Keeps the loop from passing after it has looked at only a few words.
    EXPECT_GE(rowWords, 9);
}

// A shown colour matches where every channel is near, except that a full or empty channel
// need only stay on its side of the middle: a viewer prints CMYK ink as a real press would,
// not as the pure primaries.
bool ShownAs(QRgb shown, QRgb expected)
{
    // Red, green and blue; alpha is not compared.
    for (const int shift : { 16, 8, 0 }) {
        const int want = (expected >> shift) & 0xFF;
        const int got = (shown >> shift) & 0xFF;
        // An expected 255 accepts 128 to 255 and an expected 0 accepts 0 to 127, while 0xBF = 191
        // accepts only 179 to 203.
        const int tolerance = want == 0 || want == 255 ? 127 : 12;
        if (std::abs(got - want) > tolerance)
            return false;
    }
    return true;
}

// A receipt is drawn once, in its own colours, whether it holds one, three or four
// components: a 64 × 64 picture fills 300 × 300 points from (170, 325).
TEST_F(ReportConsumersTest, ReceiptsShowInTheirOwnColours)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    const test::JpegColours kinds[] = { test::JpegColours::Grey, test::JpegColours::Rgb, test::JpegColours::Cmyk };
    for (std::uint32_t n = 0; n < 3; ++n)
        addExpenseWithReceipt(n, test::QuarteredJpeg(64, 64, kinds[n]));
    rebuild();
    ASSERT_EQ(exportToFile(pdfPath()), S_OK);
    expectQpdfAccepts();
    // Quarter middles lie 75 and 225 points into the picture: x is 170 + 75 = 245 or 170 + 225 =
    // 395, and y is 325 + 225 = 550 for the upper pair or 325 + 75 = 400 for the lower.
    // Subtracting from 792 turns y into a pixel row counted from the top.
    const QPoint quarterMiddles[] = { { 245, 792 - 550 }, { 395, 792 - 550 }, { 245, 792 - 400 }, { 395, 792 - 400 } };
    for (std::uint32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(testing::Message() << "receipt " << n);
        // Page 1 is the summary, so receipt n is on page 2 + n.
        const QImage page = renderedPage(2 + static_cast<int>(n));
        // One pixel a point is what the sample positions assume. An image that failed to load has
        // no size and stops the test before any pixel is read.
        ASSERT_EQ(page.size(), QSize(612, 792));
        for (int quarter = 0; quarter < 4; ++quarter) {
            const QRgb shown = page.pixel(quarterMiddles[quarter]);
            const QRgb expected = test::QuarterShown(kinds[n], quarter);
            EXPECT_TRUE(ShownAs(shown, expected))
                << "quarter " << quarter << ": " << std::hex << shown << " instead of " << expected;
        }
    }
}

} // namespace
} // namespace fdx
