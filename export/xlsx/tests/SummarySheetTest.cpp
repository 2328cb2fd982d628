/*
 * Writes the summary worksheet to a string and compares it, character by character, with the
 * expected XML. The fixture holds settings, expenses and a progress counter; sheet() collects the
 * pivot values when the tabular layout is wanted, runs the writer and returns the part. Both
 * layouts are covered, as are information rows, escaping, columns past Z and exact totals. The
 * last test ties the row count worked out before writing to the rows the sheet really has.
 */
#include "export/xlsx/SummarySheet.h"

#include "export/xlsx/SummaryRowCount.h"
#include "export/xlsx/tests/ExpectedXml.h"
#include "export/xlsx/tests/XlsxTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace fdx {
namespace {

// The expected parts are laid out one element per line, as the XML reads; clang-format
// would pack them.
// clang-format off

using test::EmitPart;
using test::ExpenseFields;
using test::kDeclaration;
using test::MakeExpense;
using test::TestList;
using test::Xml;

// Checks that done rises by one from 1 and keeps the last total for the test to compare. The
// counter has to be back at 0 before each sheet is written, or the first step of the next sheet
// fails the check.
class CountingProgress : public Progress {
public:
    void advance(std::uint32_t done, std::uint32_t total) override
    {
        EXPECT_EQ(done, calls + 1);
        lastTotal = total;
        ++calls;
    }
    std::uint32_t calls = 0;
    std::uint32_t lastTotal = 0;
};

// Opening of the worksheet, the same in both layouts, up to the column list. The namespace macros
// are string literals and join with their neighbours at compile time.
const char* const kSheetStart = "<worksheet xmlns=\"" FDX_NS_MAIN "\" xmlns:r=\"" FDX_NS_R "\">"
                                "<sheetViews><sheetView topLeftCell=\"A1\" workbookViewId=\"0\" /></sheetViews>"
                                "<sheetFormatPr defaultRowHeight=\"12.75\" customHeight=\"0\" zeroHeight=\"0\" />";

// The default settings have no information texts and pivot on field 1, so a test changes only what
// it is about. Each test gets a new fixture object, which keeps such changes from reaching the
// next one.
class SummarySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These names head the two field columns; in the tabular layout only the field that is not
        // pivoted keeps its name as a heading.
        settings.field1Name = QStringLiteral("Category");
        settings.field2Name = QStringLiteral("Type");
    }

    // Three expenses, newest first as the list sorts them: field 1 Meals, Hotels, Meals.
    void addThreeExpenses()
    {
        // The texts carry characters that sanitising replaces, and the third expense has no
        // vendor, no field 2 text and a whole part of 0, so empty cells and amounts below one are
        // covered too.
        expenses.add(MakeExpense(1,
            { 2009, 3, 10, 12, 5, QStringLiteral("Tom & Jerry's (Diner)"), QStringLiteral("Meals"), QStringLiteral("Business"),
                QStringLiteral("Lunch/dinner") }));
        expenses.add(MakeExpense(
            2, { 2009, 2, 1, 100, 0, QStringLiteral("Hotel"), QStringLiteral("Hotels"), QStringLiteral("Personal"), {} }));
        expenses.add(MakeExpense(3, { 2009, 1, 15, 0, 99, {}, QStringLiteral("Meals"), {}, QStringLiteral("Taxi <airport>") }));
    }

    // Writes the current expenses and settings as one sheet part and returns its text. The null
    // pivot pointer is what selects the default layout. May be called more than once in a test.
    QString sheet(bool tabular)
    {
        PivotValues pivot;
        if (tabular) {
            // The pivot columns must be known before the first byte is written, since the header
            // row and the column headings depend on them.
            EXPECT_EQ(pivot.Collect(expenses.list, settings.pivotField), S_OK);
        }
        // Without this the second sheet of a test would fail: after one step calls is 1, and the
        // next first step would be compared with 2.
        progress.calls = 0;
        // One step for each expense; header and total rows are not counted.
        ReportProgress steps(&progress, expenses.list.count());
        return EmitPart([&](XmlEmitter& xml) {
            EXPECT_EQ(WriteSummarySheet(xml, expenses.list, settings, tabular ? &pivot : nullptr, steps), S_OK);
        });
    }

    SummarySettings settings;
    TestList expenses;
    CountingProgress progress;
};

TEST_F(SummarySheetTest, DefaultLayout)
{
    addThreeExpenses();
    // Sanitising turns the ampersand into a plus sign and the apostrophe, brackets and slash into
    // one space each, which explains the double and trailing spaces. Empty texts still get a cell.
    // The total is 12.05 + 100.00 + 0.99 = 113.04, stored as a value. The spans attribute is only
    // a hint to readers, but it is compared like the rest.
    const QString expected = kDeclaration
        + Xml({
                kSheetStart,
                "<cols><col min=\"1\" max=\"1\" width=\"8.42578\" style=\"1\" /><col min=\"2\" max=\"2\" width=\"10\" style=\"2\" />"
                    "<col min=\"3\" max=\"3\" width=\"9\" style=\"3\" /><col min=\"4\" max=\"4\" width=\"9.57031\" style=\"3\" />"
                    "<col min=\"5\" max=\"5\" width=\"13\" style=\"3\" /><col min=\"6\" max=\"6\" width=\"39.5703\" style=\"3\" customWidth=\"1\" /></cols>",
                "<sheetData>",
                "<row r=\"1\" spans=\"1:8\">"
                    "<c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t>Date</t></is></c>"
                    "<c r=\"B1\" s=\"5\" t=\"inlineStr\"><is><t>Amount</t></is></c>"
                    "<c r=\"C1\" s=\"6\" t=\"inlineStr\"><is><t>Vendor</t></is></c>"
                    "<c r=\"D1\" s=\"6\" t=\"inlineStr\"><is><t>Category</t></is></c>"
                    "<c r=\"E1\" s=\"6\" t=\"inlineStr\"><is><t>Type</t></is></c>"
                    "<c r=\"F1\" s=\"6\" t=\"inlineStr\"><is><t>Description</t></is></c></row>",
                "<row r=\"2\" spans=\"1:8\"><c r=\"A2\" s=\"1\"><f>DATE(2009,3,10)</f></c><c r=\"B2\" s=\"2\"><v>12.05</v></c>"
                    "<c r=\"C2\" s=\"3\" t=\"inlineStr\"><is><t>Tom + Jerry s  Diner </t></is></c>"
                    "<c r=\"D2\" s=\"3\" t=\"inlineStr\"><is><t>Meals</t></is></c>"
                    "<c r=\"E2\" s=\"3\" t=\"inlineStr\"><is><t>Business</t></is></c>"
                    "<c r=\"F2\" s=\"3\" t=\"inlineStr\"><is><t>Lunch dinner</t></is></c></row>",
                "<row r=\"3\" spans=\"1:8\"><c r=\"A3\" s=\"1\"><f>DATE(2009,2,1)</f></c><c r=\"B3\" s=\"2\"><v>100.00</v></c>"
                    "<c r=\"C3\" s=\"3\" t=\"inlineStr\"><is><t>Hotel</t></is></c>"
                    "<c r=\"D3\" s=\"3\" t=\"inlineStr\"><is><t>Hotels</t></is></c>"
                    "<c r=\"E3\" s=\"3\" t=\"inlineStr\"><is><t>Personal</t></is></c>"
                    "<c r=\"F3\" s=\"3\" t=\"inlineStr\"><is><t></t></is></c></row>",
                "<row r=\"4\" spans=\"1:8\"><c r=\"A4\" s=\"1\"><f>DATE(2009,1,15)</f></c><c r=\"B4\" s=\"2\"><v>0.99</v></c>"
                    "<c r=\"C4\" s=\"3\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"D4\" s=\"3\" t=\"inlineStr\"><is><t>Meals</t></is></c>"
                    "<c r=\"E4\" s=\"3\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"F4\" s=\"3\" t=\"inlineStr\"><is><t>Taxi  airport </t></is></c></row>",
                "<row r=\"5\" spans=\"1:6\"><c r=\"A5\" s=\"4\" t=\"inlineStr\"><is><t>TOTAL</t></is></c><c r=\"B5\" s=\"5\"><v>113.04</v></c>"
                    "<c r=\"C5\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c><c r=\"D5\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"E5\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c><c r=\"F5\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c></row>",
                "</sheetData>",
                "</worksheet>",
            });
    EXPECT_EQ(sheet(false), expected);
    // Three expenses, three steps, although the sheet has five rows.
    EXPECT_EQ(progress.calls, 3u);
    EXPECT_EQ(progress.lastTotal, 3u);
}

TEST_F(SummarySheetTest, TabularLayoutPivotsOnFieldOne)
{
    addThreeExpenses();
    // The first six columns have widths of their own; the loop adds columns 7 to 26, which are
    // alike.
    QString cols = QStringLiteral(
        "<cols><col min=\"1\" max=\"1\" width=\"9\" style=\"1\" /><col min=\"2\" max=\"2\" width=\"12\" style=\"2\" />"
        "<col min=\"3\" max=\"3\" width=\"40\" style=\"3\" /><col min=\"4\" max=\"4\" width=\"20\" style=\"3\" />"
        "<col min=\"5\" max=\"5\" width=\"13\" style=\"3\" /><col min=\"6\" max=\"6\" width=\"13\" style=\"3\" />");
    // One arg call fills both places marked %1, so min and max are the same column.
    for (int column = 7; column <= 26; ++column)
        cols += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"10\" style=\"3\" />").arg(column);
    // The space before the closing tag belongs to the expected output, as do the double spaces in
    // the sub-total cells below; the comparison is exact.
    cols += QStringLiteral(" </cols>");
    // Field 1 texts become columns in order of first appearance, Meals in E and Hotels in F. An
    // expense has an amount cell only under its own text, and the other pivot cell is left out.
    // Sub-totals are formulas running from the header to row 4: Meals gives 13.04 and Hotels
    // 100.00, which together are the stored total 113.04.
    const QString expected = kDeclaration + Xml({kSheetStart}) + cols
        + Xml({
                "<sheetData>",
                "<row r=\"1\" spans=\"1:6\">"
                    "<c r=\"A1\" s=\"4\" t=\"inlineStr\"><is><t>Date</t></is></c>"
                    "<c r=\"B1\" s=\"5\" t=\"inlineStr\"><is><t>Vendor</t></is></c>"
                    "<c r=\"C1\" s=\"6\" t=\"inlineStr\"><is><t>Description</t></is></c>"
                    "<c r=\"D1\" s=\"6\" t=\"inlineStr\"><is><t>Type</t></is></c>"
                    "<c r=\"E1\" s=\"6\" t=\"inlineStr\"><is><t>Meals</t></is></c>"
                    "<c r=\"F1\" s=\"6\" t=\"inlineStr\"><is><t>Hotels</t></is></c></row>",
                "<row r=\"2\" spans=\"1:8\"><c r=\"A2\" s=\"1\"><f>DATE(2009,3,10)</f></c>"
                    "<c r=\"B2\" s=\"3\" t=\"inlineStr\"><is><t>Tom + Jerry s  Diner </t></is></c>"
                    "<c r=\"C2\" s=\"3\" t=\"inlineStr\"><is><t>Lunch dinner</t></is></c>"
                    "<c r=\"D2\" s=\"3\" t=\"inlineStr\"><is><t>Business</t></is></c>"
                    "<c r=\"E2\" s=\"2\"><v>12.05</v></c></row>",
                "<row r=\"3\" spans=\"1:8\"><c r=\"A3\" s=\"1\"><f>DATE(2009,2,1)</f></c>"
                    "<c r=\"B3\" s=\"3\" t=\"inlineStr\"><is><t>Hotel</t></is></c>"
                    "<c r=\"C3\" s=\"3\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"D3\" s=\"3\" t=\"inlineStr\"><is><t>Personal</t></is></c>"
                    "<c r=\"F3\" s=\"2\"><v>100.00</v></c></row>",
                "<row r=\"4\" spans=\"1:8\"><c r=\"A4\" s=\"1\"><f>DATE(2009,1,15)</f></c>"
                    "<c r=\"B4\" s=\"3\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"C4\" s=\"3\" t=\"inlineStr\"><is><t>Taxi  airport </t></is></c>"
                    "<c r=\"D4\" s=\"3\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"E4\" s=\"2\"><v>0.99</v></c></row>",
                "<row r=\"5\" spans=\"1:6\"><c r=\"A5\" s=\"4\" t=\"inlineStr\"><is><t>SUBTOTALS</t></is></c>"
                    "<c r=\"B5\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c><c r=\"C5\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"D5\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"E5\" s=\"8\"  ><f>SUM(E1:E4)</f></c><c r=\"F5\" s=\"8\"  ><f>SUM(F1:F4)</f></c></row>",
                "<row r=\"6\" spans=\"1:6\"><c r=\"A6\" s=\"4\" t=\"inlineStr\"><is><t>TOTAL</t></is></c><c r=\"B6\" s=\"5\"><v>113.04</v></c>"
                    "<c r=\"C6\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c><c r=\"D6\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c>"
                    "<c r=\"E6\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c><c r=\"F6\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c></row>",
                "</sheetData>",
                "</worksheet>",
            });
    EXPECT_EQ(sheet(true), expected);
    EXPECT_EQ(progress.calls, 3u);
}

TEST_F(SummarySheetTest, TabularLayoutPivotsOnFieldTwo)
{
    addThreeExpenses();
    // Swaps the roles of the fields: field 2 is spread over columns and field 1 gets the ordinary
    // column D.
    settings.pivotField = ReportField::Field2;
    const QString text = sheet(true);
    // Field 2 texts Business, Personal and the empty one head the pivot columns; field 1 is
    // the other field.
    EXPECT_TRUE(text.contains(QStringLiteral("<row r=\"1\" spans=\"1:7\">"))) << text.toStdString();
    // Four fixed columns and three pivot texts end at column G. The empty text counts as a value
    // of its own and gets a column with an empty heading.
    EXPECT_TRUE(text.contains(QStringLiteral("<c r=\"D1\" s=\"6\" t=\"inlineStr\"><is><t>Category</t></is></c>"
                                             "<c r=\"E1\" s=\"6\" t=\"inlineStr\"><is><t>Business</t></is></c>"
                                             "<c r=\"F1\" s=\"6\" t=\"inlineStr\"><is><t>Personal</t></is></c>"
                                             "<c r=\"G1\" s=\"6\" t=\"inlineStr\"><is><t></t></is></c></row>")));
    // The third expense has no field 2 text, so its amount goes to G and the cells for E and F are
    // missing.
    EXPECT_TRUE(text.contains(
        QStringLiteral("<c r=\"D4\" s=\"3\" t=\"inlineStr\"><is><t>Meals</t></is></c><c r=\"G4\" s=\"2\"><v>0.99</v></c>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<c r=\"G5\" s=\"8\"  ><f>SUM(G1:G4)</f></c></row>")));
}

// The information rows come first, then one empty row; the header follows them.
TEST_F(SummarySheetTest, InformationRowsPushTheTableDown)
{
    addThreeExpenses();
    // The address has a line break and still takes one cell in one row. The e-mail text keeps its
    // ampersand in escaped form, unlike a vendor, where it would become a plus sign.
    settings.informationTexts = { QStringLiteral("My Company Name"), QStringLiteral("(no name configured)"),
        QStringLiteral("123 Main Street\r\nChicago, IL  60611"), QStringLiteral("a&b@example.com") };
    const QString text = sheet(false);
    // The expected text stops after the first header cell, as only the start of the table matters
    // here.
    EXPECT_TRUE(text.contains(Xml({
            "<sheetData>",
            "<row r=\"1\" spans=\"1:26\"><c r=\"A1\" s=\"7\" t=\"inlineStr\"><is><t>My Company Name</t></is></c></row>",
            "<row r=\"2\" spans=\"1:26\"><c r=\"A2\" s=\"7\" t=\"inlineStr\"><is><t>(no name configured)</t></is></c></row>",
            "<row r=\"3\" spans=\"1:26\"><c r=\"A3\" s=\"7\" t=\"inlineStr\"><is><t>123 Main Street\r\nChicago, IL  60611</t></is></c></row>",
            "<row r=\"4\" spans=\"1:26\"><c r=\"A4\" s=\"7\" t=\"inlineStr\"><is><t>a&amp;b@example.com</t></is></c></row>",
            "<row r=\"5\" spans=\"1:26\"><c r=\"A5\" s=\"7\" t=\"inlineStr\"><is><t></t></is></c></row>",
            "<row r=\"6\" spans=\"1:8\"><c r=\"A6\" s=\"4\" t=\"inlineStr\"><is><t>Date</t></is></c>",
        })))
        << text.toStdString();
    // Four texts and the empty row put the header in row 6, the expenses in rows 7 to 9 and the
    // total in row 10.
    EXPECT_TRUE(text.contains(QStringLiteral("<row r=\"7\" spans=\"1:8\"><c r=\"A7\" s=\"1\"><f>DATE(2009,3,10)</f></c>")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("<row r=\"10\" spans=\"1:6\"><c r=\"A10\" s=\"4\" t=\"inlineStr\"><is><t>TOTAL</t></is></c>")));
}

// Field texts and names hold what the user typed; markup characters in them are escaped,
// while vendor and description lose them to the report sanitising.
TEST_F(SummarySheetTest, UserTextsAreEscaped)
{
    settings.field1Name = QStringLiteral("Cost & <Centre>");
    expenses.add(MakeExpense(1,
        { 2009, 3, 10, 1, 0, QStringLiteral("A&B"), QStringLiteral("R&D \"Lab\""), QStringLiteral("x<y"),
            QStringLiteral("<b>bold</b>") }));
    const QString plain = sheet(false);
    EXPECT_TRUE(plain.contains(QStringLiteral("<t>Cost &amp; &lt;Centre&gt;</t>")));
    // In the description each bracket and slash becomes one space: the opening tag leaves a space
    // on both sides of its b, the closing tag two spaces before and one after. Field texts keep
    // their characters as entities.
    EXPECT_TRUE(plain.contains(QStringLiteral("<c r=\"C2\" s=\"3\" t=\"inlineStr\"><is><t>A+B</t></is></c>"
                                              "<c r=\"D2\" s=\"3\" t=\"inlineStr\"><is><t>R&amp;D &quot;Lab&quot;</t></is></c>"
                                              "<c r=\"E2\" s=\"3\" t=\"inlineStr\"><is><t>x&lt;y</t></is></c>"
                                              "<c r=\"F2\" s=\"3\" t=\"inlineStr\"><is><t> b bold  b </t></is></c>")))
        << plain.toStdString();
    // In the tabular layout the same field text becomes a column heading and must be escaped there
    // as well.
    const QString tabular = sheet(true);
    EXPECT_TRUE(
        tabular.contains(QStringLiteral("<c r=\"E1\" s=\"6\" t=\"inlineStr\"><is><t>R&amp;D &quot;Lab&quot;</t></is></c>")));
}

// Past 22 pivot values the columns run on as AA, AB, … and the sub-totals follow them.
TEST_F(SummarySheetTest, ManyPivotValuesUseTwoLetterColumns)
{
    // The days fall from 28 to 5, so the newest-first list keeps V0 to V23 in order and each text
    // opens a new column.
    for (std::uint32_t i = 0; i < 24; ++i)
        expenses.add(
            MakeExpense(i + 1, { 2009, 1, static_cast<std::uint16_t>(28 - i), 1, 0, {}, QStringLiteral("V%1").arg(i), {}, {} }));
    const QString text = sheet(true);
    EXPECT_TRUE(text.contains(QStringLiteral("<row r=\"1\" spans=\"1:28\">")));
    // Four fixed columns come first, so V21 is column 26, which is Z; V22 is column 27, AA, and
    // V23 column 28, AB.
    EXPECT_TRUE(text.contains(QStringLiteral("<c r=\"Z1\" s=\"6\" t=\"inlineStr\"><is><t>V21</t></is></c>"
                                             "<c r=\"AA1\" s=\"6\" t=\"inlineStr\"><is><t>V22</t></is></c>"
                                             "<c r=\"AB1\" s=\"6\" t=\"inlineStr\"><is><t>V23</t></is></c></row>")));
    // The header takes row 1, so the 24th expense is in row 25, with sub-totals in row 26 and the
    // total in row 27.
    EXPECT_TRUE(text.contains(QStringLiteral("<c r=\"AB25\" s=\"2\"><v>1.00</v></c></row>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<c r=\"AB26\" s=\"8\"  ><f>SUM(AB1:AB25)</f></c></row>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<c r=\"AB27\" s=\"4\" t=\"inlineStr\"><is><t></t></is></c></row>")));
    // The bracket is the character after Z in ASCII, which is what adding 26 to the letter A would
    // give.
    EXPECT_FALSE(text.contains(QStringLiteral("r=\"[")));
}

// The total is the exact sum of the rows above it, for amounts that single precision
// would round and for negative amounts (a negative whole part with a positive fraction).
TEST_F(SummarySheetTest, TotalIsTheSumOfTheRows)
{
    // The hundredths always count upwards from the whole part, so -2 and 50 mean -1.50 and -6 and
    // 75 mean -5.25. Each case lists the amounts, the row texts they must give and the total; the
    // fourth cancels out to 0.00 without a minus sign, and the last has no expenses at all.
    const struct {
        std::vector<std::pair<std::int32_t, std::int32_t>> amounts;
        std::vector<const char*> rows;
        const char* total;
    } cases[] = {
        { { { 99999, 99 }, { 99999, 99 }, { 99999, 99 } }, { "99999.99", "99999.99", "99999.99" }, "299999.97" },
        { { { 1234567, 89 }, { 0, 1 } }, { "1234567.89", "0.01" }, "1234567.90" },
        { { { 1, 99 }, { 2, 2 } }, { "1.99", "2.02" }, "4.01" },
        { { { -2, 50 }, { 1, 50 } }, { "-1.50", "1.50" }, "0.00" },
        { { { -6, 75 } }, { "-5.25" }, "-5.25" },
        { {}, {}, "0.00" },
    };
    for (const auto& c : cases) {
        // Each case has its own list, so amounts do not carry over from the case before.
        TestList list;
        // The dates run backwards from the 28th, so the newest-first order matches the order of
        // the amounts.
        std::uint16_t day = 28;
        for (const auto& [whole, hundredths] : c.amounts)
            list.add(MakeExpense(day, { 2009, 1, day--, whole, hundredths, {}, {}, {}, {} }));
        // The writer needs a progress target, but the count is not checked at the end. A new
        // object for each case lets its steps start at 1 again.
        CountingProgress unused;
        ReportProgress steps(&unused, list.list.count());
        const QString text
            = EmitPart([&](XmlEmitter& xml) { EXPECT_EQ(WriteSummarySheet(xml, list.list, settings, nullptr, steps), S_OK); });
        // Row 1 is the header, so amount i, counted from 0, is in row i + 2.
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_TRUE(text.contains(
                QStringLiteral("<c r=\"B%1\" s=\"2\"><v>%2</v></c>").arg(i + 2).arg(QString::fromLatin1(c.rows[i]))))
                << c.rows[i];
        }
        // The total follows the last amount: row 5 for three amounts, and row 2, right below the
        // header, for the empty list.
        EXPECT_TRUE(text.contains(
            QStringLiteral("<c r=\"B%1\" s=\"5\"><v>%2</v></c>").arg(c.rows.size() + 2).arg(QString::fromLatin1(c.total))))
            << c.total << "\n"
            << text.toStdString();
    }
}

// clang-format on

// The row count the export holds against the worksheet limit before writing must be the
// last row the sheet really has, in both layouts, with and without information rows.
TEST_F(SummarySheetTest, RowCountIsTheLastRowWritten)
{
    addThreeExpenses();
    // Captures the number in each row element.
    static const QRegularExpression rowNumber(QStringLiteral("<row r=\"([0-9]+)\""));
    for (const bool tabular : { false, true }) {
        for (const QStringList& information :
            { QStringList {}, QStringList { QStringLiteral("Company"), QStringLiteral("Name") } }) {
            SCOPED_TRACE(testing::Message() << "tabular " << tabular << ", information rows " << information.size());
            settings.informationTexts = information;
            std::uint64_t lastRow = 0;
            // Rows are written in rising order, so the value left after the loop is the last row.
            for (auto match = rowNumber.globalMatch(sheet(tabular)); match.hasNext();)
                lastRow = match.next().captured(1).toULongLong();
            // For three expenses the default layout ends at row 5 and the tabular one, with its
            // sub-totals, at row 6. Two information texts and the empty row after them push these
            // to 8 and 9.
            EXPECT_EQ(SummaryRowCount(settings, expenses.list.count(), tabular), lastRow);
        }
    }
    // The loop leaves two information texts behind, which would add three rows to the counts
    // below.
    settings.informationTexts.clear();
    // Header and total add 2 to 1 048 574 expenses, which gives 1 048 576, exactly the limit. The
    // sub-total row of the tabular layout takes the same list one row past it.
    EXPECT_EQ(SummaryRowCount(settings, 1048574, false), kMaxWorksheetRows);
    EXPECT_EQ(SummaryRowCount(settings, 1048574, true), kMaxWorksheetRows + 1);
}

} // namespace
} // namespace fdx
