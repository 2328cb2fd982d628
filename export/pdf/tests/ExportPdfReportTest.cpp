#include "export/pdf/ExportPdfReport.h"

#include "export/pdf/tests/ReportFixture.h"
#include "images/PlaceholderReceipt.h"
#include "settings/SettingsStore.h"

#include <QRegularExpression>

namespace fdx {
namespace {

using test::MakeJpeg;
using test::ObjectText;
using test::PageObjects;
using test::StreamOf;
using test::TrailerSize;

class ExportPdfReportTest : public test::ReportFixture {
protected:
    QString writeLogo(int width, int height)
    {
        const QString path = root() + QStringLiteral("/logo.jpg");
        test::WriteFileBytes(path, MakeJpeg(width, height));
        return path;
    }

    // The content streams of the pages, in page order.
    static QList<QByteArray> PageContents(const QByteArray& pdf)
    {
        QList<QByteArray> contents;
        for (const std::uint32_t page : PageObjects(pdf))
            contents.append(StreamOf(pdf, page + 1));
        return contents;
    }
};

TEST_F(ExportPdfReportTest, OneSummaryPageWithoutLogoIsObjectsOneToNine)
{
    addExpenses(1);
    const QByteArray pdf = exportToMemory();
    test::ExpectWellFormed(pdf);
    EXPECT_EQ(TrailerSize(pdf), 10u);
    EXPECT_EQ(ObjectText(pdf, 1), QByteArray("1 0 obj\r\n<<\r\n/Pages 2 0 R\r\n/Type /Catalog\r\n>>\r\nendobj\r\n"));
    EXPECT_EQ(ObjectText(pdf, 2),
        QByteArray("2 0 obj\r\n<<\r\n/Kids [ 7 0 R  ]\r\n/Count 1\r\n/Type /Pages\r\n"
                   "/MediaBox [ 0 0 612 792 ]\r\n>>\r\nendobj\r\n"));
    EXPECT_TRUE(ObjectText(pdf, 3).contains("/Name /F1\r\n/BaseFont /Times-Roman\r\n"));
    EXPECT_TRUE(ObjectText(pdf, 4).contains("/Name /F2\r\n/BaseFont /Times-Bold\r\n"));
    EXPECT_EQ(ObjectText(pdf, 5), QByteArray("5 0 obj\r\n<<\r\n/Type/ExtGState/SA false\r\n>>\r\nendobj\r\n"));
    EXPECT_EQ(ObjectText(pdf, 6),
        QByteArray("6 0 obj\r\n<<\r\n/ProcSet [ /PDF /Text /ImageC]\r\n/XObject <<  >>\r\n"
                   "/Font << /F1 3 0 R\r\n/F2 4 0 R\r\n>>\r\n>>\r\nendobj\r\n"));
    EXPECT_TRUE(ObjectText(pdf, 7).contains("/Contents 8 0 R\r\n"));
    EXPECT_TRUE(ObjectText(pdf, 8).startsWith("8 0 obj\r\n<<\r\n/Length 9 0 R\r\n>>\r\nstream\r\n"));
    EXPECT_EQ(ObjectText(pdf, 9), "9 0 obj\r\n" + QByteArray::number(StreamOf(pdf, 8).size()) + "\r\nendobj\r\n");
    EXPECT_FALSE(messageShown);
}

TEST_F(ExportPdfReportTest, LogoComesBeforeTheSummaryPages)
{
    addExpenses(23);
    const QByteArray pdf = exportToMemory(S_OK, writeLogo(1000, 300));
    test::ExpectWellFormed(pdf);
    EXPECT_TRUE(ObjectText(pdf, 2).contains("/Kids [ 9 0 R 12 0 R  ]\r\n/Count 2\r\n"));
    EXPECT_TRUE(ObjectText(pdf, 6).contains("/XObject << /ImgLogo 7 0 R  >>"));
    EXPECT_TRUE(ObjectText(pdf, 7).contains("/Subtype /Image\r\n/Width 1000\r\n/Height 300\r\n"));
    EXPECT_EQ(TrailerSize(pdf), 15u);
    const QList<QByteArray> pages = PageContents(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("q\r\n0.8 0 0 0.8 375 630 cm\r\n250 0 0 75 0 0 cm\r\n/ImgLogo Do\r\nQ\r\n"));
    EXPECT_FALSE(pages[1].contains("/ImgLogo"));
}

TEST_F(ExportPdfReportTest, DetailPagesFollowWithTheirReceiptImages)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    const QByteArray landscape = MakeJpeg(640, 480);
    addExpenseWithReceipt(0, landscape);
    addExpense(1); // no record file: the placeholder stands in
    rebuild();
    const QByteArray pdf = exportToMemory(S_OK, writeLogo(100, 100));
    test::ExpectWellFormed(pdf);
    EXPECT_EQ(TrailerSize(pdf), 22u);
    EXPECT_TRUE(ObjectText(pdf, 2).contains("/Kids [ 9 0 R 14 0 R 19 0 R  ]\r\n/Count 3\r\n"));
    EXPECT_TRUE(ObjectText(pdf, 6).contains("/XObject << /ImgLogo 7 0 R /Img1 12 0 R /Img2 17 0 R  >>"));
    EXPECT_EQ(StreamOf(pdf, 12), landscape);
    EXPECT_EQ(StreamOf(pdf, 17), PlaceholderReceiptJpeg());
    EXPECT_TRUE(ObjectText(pdf, 14).contains("/Parent 2 0 R\r\n/Contents 15 0 R\r\n/Resources 6 0 R\r\n"));
    EXPECT_TRUE(ObjectText(pdf, 19).contains("/Contents 20 0 R\r\n"));
    EXPECT_TRUE(StreamOf(pdf, 15).startsWith("q\r\n2.5 0 0 2.5 170 325 cm\r\n120 0 0 90 0 0 cm\r\n/Img1 Do\r\nQ\r\n"));
    EXPECT_TRUE(StreamOf(pdf, 20).startsWith("q\r\n2.5 0 0 2.5 170 325 cm\r\n120 0 0 120 0 0 cm\r\n/Img2 Do\r\nQ\r\n"));
}

// A receipt a viewer could not show whole (cut short, no picture at all, more pixels than a
// receipt may have) gets the placeholder picture on its page, and the report is written.
TEST_F(ExportPdfReportTest, ReceiptsThatDoNotDecodeWholeShowThePlaceholder)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    const QByteArray good = MakeJpeg(64, 48);
    addExpenseWithReceipt(0, good);
    addExpenseWithReceipt(1, good.left(good.size() / 2));
    addExpenseWithReceipt(2, "not a picture at all");
    addExpenseWithReceipt(3, MakeJpeg(1601, 1200));
    rebuild();
    const QByteArray pdf = exportToMemory();
    test::ExpectWellFormed(pdf);
    // One summary page (objects 7 to 9), then five objects to a detail page, its image first.
    EXPECT_EQ(StreamOf(pdf, 10), good);
    for (const std::uint32_t image : { 15u, 20u, 25u }) {
        SCOPED_TRACE(image);
        EXPECT_EQ(StreamOf(pdf, image), PlaceholderReceiptJpeg());
        EXPECT_TRUE(ObjectText(pdf, image).contains("/Width 234\r\n/Height 234\r\n"));
    }
}

TEST_F(ExportPdfReportTest, RowsFillTwentyTwoThenThirtyToAPage)
{
    const struct {
        std::uint32_t expenses;
        QList<int> rows;
    } cases[] = { { 0, { 0 } }, { 22, { 22 } }, { 23, { 22, 1 } }, { 52, { 22, 30 } }, { 53, { 22, 30, 1 } },
        { 113, { 22, 30, 30, 30, 1 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expenses);
        ASSERT_EQ(collection.LoadAllRecords(), S_OK);
        addExpenses(c.expenses);
        const QByteArray pdf = exportToMemory();
        test::ExpectWellFormed(pdf);
        const QList<QByteArray> pages = PageContents(pdf);
        ASSERT_EQ(pages.size(), c.rows.size());
        EXPECT_TRUE(ObjectText(pdf, 2).contains("/Count " + QByteArray::number(c.rows.size()) + "\r\n"));
        for (qsizetype p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].count("(Row-"), c.rows[p]) << "page " << p;
            EXPECT_EQ(pages[p].count("(TOTAL:)"), p + 1 == pages.size() ? 1 : 0) << "page " << p;
            EXPECT_EQ(pages[p].count("(Expense Statement)"), p == 0 ? 1 : 0);
        }
        if (c.rows.size() > 1) {
            EXPECT_TRUE(pages[1].contains("1 0 0 1 50 680 Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(Date)Tj"));
        }
    }
}

// The table header sits below the title (50) and the shown info rows (18 each, after the
// 18 of the "Report Information" line), 70 further down; the first row 18 below it.
TEST_F(ExportPdfReportTest, TableHeaderMovesUpWithHiddenInfoRows)
{
    const SettingId shows[]
        = { SettingId::PDFSummaryShowName, SettingId::PDFSummaryShowCompanyName, SettingId::PDFSummaryShowAddress,
              SettingId::PDFSummaryShowEmailAddress, SettingId::PDFSummaryShowEmployeeID, SettingId::PDFSummaryShowPhone };
    const struct {
        int shown; // the first `shown` settings on, the rest off; −1 keeps the defaults
        std::uint32_t headerY;
    } cases[] = { { -1, 520 }, { 0, 610 }, { 6, 484 } };
    addExpenses(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headerY);
        if (c.shown >= 0) {
            for (int i = 0; i < 6; ++i)
                ASSERT_EQ(WriteNumber(shows[i], i < c.shown ? 1 : 0), S_OK);
        }
        const QByteArray page = PageContents(exportToMemory()).value(0);
        const QByteArray at = "1 0 0 1 50 " + QByteArray::number(c.headerY) + " Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(Date)Tj";
        EXPECT_TRUE(page.contains(at)) << page.toStdString();
        EXPECT_TRUE(
            page.contains("1 0 0 1 50 " + QByteArray::number(c.headerY - 18) + " Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(03/01/2026)"));
        EXPECT_EQ(page.contains("(Report Information)"), c.shown != 0);
    }
}

TEST_F(ExportPdfReportTest, InformationRowsShowTheirSettingsEscaped)
{
    for (const SettingId id : { SettingId::PDFSummaryShowEmployeeID, SettingId::PDFSummaryShowPhone })
        ASSERT_EQ(WriteNumber(id, 1), S_OK);
    ASSERT_EQ(WriteText(SettingId::ReportTitle, u"Trip (Q1)"), S_OK);
    ASSERT_EQ(WriteText(SettingId::CompanyName, u"Smith (UK) \\ Sons"), S_OK);
    ASSERT_EQ(WriteText(SettingId::Phone, u"555) 010"), S_OK);
    addExpenses(1);
    const QByteArray page = PageContents(exportToMemory()).value(0);
    EXPECT_TRUE(page.contains("1 0 0 1 250 730 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Trip \\(Q1\\))Tj"));
    EXPECT_TRUE(page.contains("1 0 0 1 150 662 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Smith \\(UK\\) \\\\ Sons)Tj"));
    EXPECT_TRUE(page.contains("(555\\) 010)Tj"));
    // In their fixed order, whatever order the settings were stored in.
    const QList<QByteArray> labels = { "(Company:)", "(Name:)", "(Employee ID:)", "(Email:)", "(Address:)", "(Phone:)" };
    qsizetype previous = -1;
    for (const QByteArray& label : labels) {
        const qsizetype at = page.indexOf(label);
        EXPECT_GT(at, previous) << label.toStdString();
        previous = at;
    }
}

// The default address has two lines; each is its own line in a row two rows high, whose
// second line the gap below the block takes, so the table stays at 520.
TEST_F(ExportPdfReportTest, InformationValuesKeepTheirLines)
{
    addExpenses(1);
    const QByteArray page = PageContents(exportToMemory()).value(0);
    EXPECT_TRUE(page.contains("1 0 0 1 150 608 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(123 Main Street)Tj")) << page.toStdString();
    EXPECT_TRUE(page.contains("1 0 0 1 150 590 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Chicago, IL  60611)Tj"));
    EXPECT_FALSE(page.contains("Street\r\nChicago"));
    // Label, value and row end reach from 621 down to 585; the last row's outer corners are
    // round.
    EXPECT_TRUE(page.contains("45 617 m\r\n45 621 l\r\n49 621 l\r\n"));
    EXPECT_TRUE(page.contains("49 585 l\r\n45 585 45 589 v\r\nh\r\n"));
    EXPECT_TRUE(page.contains("145 617 m\r\n145 621 l\r\n"));
    EXPECT_TRUE(page.contains("345 589 l\r\n345 585 341 585 v\r\n"));
    EXPECT_TRUE(page.contains("346 617 m\r\n346 621 l\r\n"));
    EXPECT_TRUE(page.contains("1 0 0 1 50 520 Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(Date)Tj"));
}

// Past the lines the gap can take, each line moves the table down and takes a row's place
// on the first page, whose last row stays at 88; the block holds at most 28 lines.
TEST_F(ExportPdfReportTest, LongInformationBlockTakesRowsFromTheFirstPage)
{
    for (const SettingId id : { SettingId::PDFSummaryShowEmployeeID, SettingId::PDFSummaryShowPhone })
        ASSERT_EQ(WriteNumber(id, 1), S_OK);
    const struct {
        int addressLines;
        std::uint32_t headerY;
        QList<int> rows;
        bool phoneShown;
    } cases[] = {
        { 2, 484, { 22, 30, 1 }, true },
        { 4, 466, { 21, 30, 2 }, true },
        { 30, 124, { 2, 30, 21 }, false },
    };
    addExpenses(53);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addressLines);
        QStringList lines;
        for (int i = 0; i < c.addressLines; ++i)
            lines.append(QStringLiteral("Line %1").arg(i + 1));
        ASSERT_EQ(WriteText(SettingId::CompanyAddress, lines.join(QStringLiteral("\r\n"))), S_OK);
        const QByteArray pdf = exportToMemory();
        test::ExpectWellFormed(pdf);
        const QList<QByteArray> pages = PageContents(pdf);
        ASSERT_EQ(pages.size(), c.rows.size());
        for (qsizetype p = 0; p < pages.size(); ++p)
            EXPECT_EQ(pages[p].count("(Row-"), c.rows[p]) << "page " << p;
        const QByteArray header = "1 0 0 1 50 " + QByteArray::number(c.headerY) + " Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(Date)Tj";
        EXPECT_TRUE(pages[0].contains(header));
        EXPECT_TRUE(pages[0].contains("1 0 0 1 50 88 Tm\r\n"));
        EXPECT_FALSE(pages[0].contains("1 0 0 1 50 70 Tm\r\n"));
        EXPECT_EQ(pages[0].contains("(Phone:)"), c.phoneShown);
    }
}

// Cells are one line high: a text is joined onto one line, then narrowed or cut to its
// column (73, 52, 199, 73 and 126 points wide), so that none runs into the next.
TEST_F(ExportPdfReportTest, TableTextsFitTheirColumns)
{
    ASSERT_EQ(WriteText(SettingId::ExpenseField1Name, u"Reimbursement Category"), S_OK);
    ExpenseRecord& record = addExpense(0, 1234, 50);
    SetRecordText(record.vendor, u"WWW Worldwide Wholesale Warehouse Supply Company");
    SetRecordText(record.field1, u"Transportation");
    SetRecordText(record.field2, u"Business\r\ntrip");
    rebuild();
    const QByteArray page = PageContents(exportToMemory()).value(0);
    const QByteArray style = " Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n";
    EXPECT_TRUE(page.contains("1 0 0 1 50 502" + style + "(03/01/2026)Tj")) << page.toStdString();
    // The amount is narrowed however wide the locale writes it, never cut.
    EXPECT_TRUE(page.contains(" 0 0 1 123 502" + style + "(" + test::CurrencyBytes(1234.5) + ")Tj"));
    EXPECT_FALSE(page.contains("1 0 0 1 123 502"));
    EXPECT_TRUE(page.contains("0.70 0 0 1 175 502" + style + "(WWW Worldwide Wholesale Warehouse Supply Co\x85)Tj"));
    EXPECT_TRUE(page.contains("0.89 0 0 1 374 502" + style + "(Transportation)Tj"));
    EXPECT_TRUE(page.contains("1 0 0 1 447 502" + style + "(Business trip)Tj"));
    EXPECT_TRUE(page.contains("0.70 0 0 1 374 520 Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(Reimbursemen\x85)Tj"));
}

TEST_F(ExportPdfReportTest, DescriptionKeepsItsLinesOnItsDetailPage)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    ExpenseRecord& record = addExpense(0);
    SetRecordText(record.description, u"Lunch with the client\r\nAirport hotel");
    rebuild();
    const QByteArray page = PageContents(exportToMemory()).value(1);
    EXPECT_TRUE(page.contains("1 0 0 1 150 160 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Lunch with the client)Tj")) << page.toStdString();
    EXPECT_TRUE(page.contains("1 0 0 1 150 142 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Airport hotel)Tj"));
    // The label and the value frame span both lines: 36 high from 160 + 13 − 36.
    EXPECT_TRUE(page.contains("74 137 l\r\n70 137 70 141 v\r\n"));
}

TEST_F(ExportPdfReportTest, VendorTextsAreSanitizedAtTheirLength)
{
    ExpenseRecord& record = addExpense(0);
    SetRecordText(record.vendor, u"Joe's Bar & Grill (Main)");
    rebuild();
    const QByteArray page = PageContents(exportToMemory()).value(0);
    EXPECT_TRUE(page.contains("(Joe s Bar + Grill  Main )Tj"));
}

// Amounts that single precision cannot add: the total must be the exact sum of the rows.
TEST_F(ExportPdfReportTest, TotalIsTheExactSumOfTheRows)
{
    addExpense(0, 500000, 3);
    addExpense(1, 500000, 4);
    for (std::uint32_t n = 2; n < 12; ++n)
        addExpense(n, 0, 10);
    rebuild();
    const QByteArray page = PageContents(exportToMemory()).value(0);
    EXPECT_TRUE(page.contains("(" + test::CurrencyBytes(500000.03) + ")Tj"));
    EXPECT_TRUE(page.contains("1 0 0 1 100 "));
    EXPECT_TRUE(page.contains("(1000001.07)Tj")) << page.right(300).toStdString();
}

TEST_F(ExportPdfReportTest, EmptyListHasTheHeaderAndAZeroTotal)
{
    rebuild();
    const QByteArray pdf = exportToMemory();
    test::ExpectWellFormed(pdf);
    const QByteArray page = PageContents(pdf).value(0);
    EXPECT_TRUE(page.contains("(Date)Tj"));
    EXPECT_FALSE(page.contains("(Row-"));
    // No rows: the total sits 50 below where the first row would be (520 − 18 − 50).
    EXPECT_TRUE(page.contains("1 0 0 1 50 452 Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(TOTAL:)Tj"));
    EXPECT_TRUE(page.contains("1 0 0 1 100 452 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(0.00)Tj"));
}

TEST_F(ExportPdfReportTest, ZeroWidthHidesAColumnOnlyInTheTable)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    ASSERT_EQ(WriteText(SettingId::ExpenseField1Name, u"Project"), S_OK);
    const FieldLayout widths = { { 14, 0, 38, 14, 24, 10 } };
    ASSERT_EQ(WriteBlock(SettingId::ExpenseFieldWidths, sizeof widths, &widths), S_OK);
    ExpenseRecord& record = addExpense(0);
    SetRecordText(record.description, u"Taxi to the airport");
    rebuild();
    const QList<QByteArray> pages = PageContents(exportToMemory());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_FALSE(pages[0].contains("(Amount)"));
    EXPECT_FALSE(pages[0].contains("(" + test::CurrencyBytes(12.5) + ")"));
    EXPECT_TRUE(pages[0].contains("(Project)Tj"));
    EXPECT_TRUE(pages[0].contains("(Description)Tj"));
    // The 52-point column holds the description only narrowed and cut; its page holds it all.
    EXPECT_TRUE(pages[0].contains("0.70 0 0 1 521 502 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Taxi to th\x85)Tj"));
    EXPECT_TRUE(pages[1].contains("(Taxi to the airport)Tj"));
    for (const char* label : { "(Date)", "(Amount)", "(Vendor)", "(Project)", "(Type)", "(Description)" })
        EXPECT_TRUE(pages[1].contains(label)) << label;
    EXPECT_TRUE(pages[1].contains("1 0 0 1 150 232 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(" + test::CurrencyBytes(12.5) + ")Tj"));
}

// Each label names the field shown below it, wherever the column order puts that field.
TEST_F(ExportPdfReportTest, LabelsFollowTheColumnOrder)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    const FieldLayout order = { { 2, 0, 1, 4, 3, 5 } };
    ASSERT_EQ(WriteBlock(SettingId::ExpenseFieldOrder, sizeof order, &order), S_OK);
    addExpenses(1);
    const QList<QByteArray> pages = PageContents(exportToMemory());
    ASSERT_EQ(pages.size(), 2);
    const QByteArray vendorHeader = "1 0 0 1 50 520 Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(Vendor)Tj";
    const QByteArray vendorCell = "1 0 0 1 50 502 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Row-000)Tj";
    EXPECT_TRUE(pages[0].contains(vendorHeader));
    EXPECT_TRUE(pages[0].contains(vendorCell));
    // The widths stay with the positions: the first column is 73 points wide whatever it shows.
    EXPECT_TRUE(pages[0].contains("1 0 0 1 123 520 Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(Date)Tj"));
    EXPECT_LT(pages[0].indexOf("(Type)"), pages[0].indexOf("(Category)"));
    EXPECT_TRUE(pages[1].contains("1 0 0 1 75 250 Tm\r\n0 Tr\r\n0.9 0.9 0.9 rg\r\n(Vendor)Tj"));
    EXPECT_TRUE(pages[1].contains("1 0 0 1 150 250 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(Row-000)Tj"));
}

// The settings allow widths that add up to more than 100 percent: the white cell at the
// row's end then has no room left, and must not get a width counted below zero.
TEST_F(ExportPdfReportTest, ColumnsWiderThanTheTableLeaveNoNegativeWidth)
{
    const FieldLayout widths = { { 50, 50, 50, 0, 0, 0 } };
    ASSERT_EQ(WriteBlock(SettingId::ExpenseFieldWidths, sizeof widths, &widths), S_OK);
    addExpenses(1);
    const QByteArray pdf = exportToMemory();
    const QByteArray page = PageContents(pdf).value(0);
    // Three cells of 262 points from x = 45 end at 831; the row end starts one point later.
    EXPECT_TRUE(page.contains("832 511 m\r\n832 515 l\r\n836 515 l\r\n828 515 l\r\n")) << page.toStdString();
    EXPECT_FALSE(QString::fromLatin1(pdf.left(pdf.indexOf("xref"))).contains(QRegularExpression(QStringLiteral("[0-9]{10}"))));
}

TEST_F(ExportPdfReportTest, LongDescriptionIsWrappedOnItsDetailPage)
{
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    ExpenseRecord& record = addExpense(0);
    SetRecordText(record.description, QStringLiteral("word ").repeated(40));
    rebuild();
    const QByteArray page = PageContents(exportToMemory()).value(1);
    // Four lines from y = 160 down, each without the blank it was broken at.
    const QByteArray line = "(word word word word word word word word word word word)Tj";
    for (const int y : { 160, 142, 124 })
        EXPECT_TRUE(page.contains("1 0 0 1 150 " + QByteArray::number(y) + " Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n")) << y;
    EXPECT_TRUE(page.contains(
        "1 0 0 1 150 160 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(word word word word word word word word word word word)Tj"));
    EXPECT_TRUE(page.contains("1 0 0 1 150 106 Tm\r\n0 Tr\r\n0.0 0.2 0.5 rg\r\n(word word word word word word word )Tj"));
    EXPECT_EQ(page.count(line), 3);
    // The label and the value frame span the four rows: 72 high from 160 + 13 − 72.
    EXPECT_TRUE(page.contains("74 101 l\r\n70 101 70 105 v\r\n")) << "label cell (70, 101, 75 × 72)";
    EXPECT_TRUE(page.contains("545 101 541 101 v\r\n149 101 l\r\n")) << "value frame (145, 101, 400 × 72)";
}

TEST_F(ExportPdfReportTest, ProgressCountsRowsAndDetailPages)
{
    struct Recorder : Progress {
        QList<std::pair<std::uint32_t, std::uint32_t>> calls;
        void advance(std::uint32_t done, std::uint32_t total) override { calls.append({ done, total }); }
    } recorder;
    ASSERT_EQ(WriteNumber(SettingId::PDFDetailPages, 1), S_OK);
    addExpenses(3);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto writer = std::make_unique<PdfWriter>();
    ASSERT_EQ(ExportPdfReport(*writer, *list, &buffer, {}, messageShown, &recorder), S_OK);
    const QList<std::pair<std::uint32_t, std::uint32_t>> expected
        = { { 1, 6 }, { 2, 6 }, { 3, 6 }, { 4, 6 }, { 5, 6 }, { 6, 6 } };
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(buffer.data(), exportToMemory());
}

TEST_F(ExportPdfReportTest, FontSettingsNameTheBaseFonts)
{
    ASSERT_EQ(WriteText(SettingId::PDFBodyFont, u"Courier"), S_OK);
    ASSERT_EQ(WriteText(SettingId::PDFHeaderFont, u"Helvetica-BoldOblique"), S_OK);
    addExpenses(1);
    const QByteArray pdf = exportToMemory();
    EXPECT_TRUE(ObjectText(pdf, 3).contains("/BaseFont /Courier\r\n"));
    EXPECT_TRUE(ObjectText(pdf, 4).contains("/BaseFont /Helvetica-BoldOblique\r\n"));
}

} // namespace
} // namespace fdx
