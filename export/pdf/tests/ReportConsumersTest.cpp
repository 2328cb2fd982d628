#include "export/pdf/ExportPdfReport.h"

#include "platform/Locale.h"
#include "export/pdf/tests/ReportFixture.h"
#include "settings/SettingsStore.h"

#include <QDir>

namespace fdx {
namespace {

using test::RunTool;

// Real readers of PDF files check what the byte-level tests cannot: that the document is
// valid as a whole and that its text reads back as the user typed it.
class ReportConsumersTest : public test::ReportFixture {
protected:
    QString pdfPath() const { return documentsFolder() + QStringLiteral("/Expenses.PDF"); }

    QString pdfText(const QStringList& options = { QStringLiteral("-layout") })
    {
        const test::ToolResult result
            = RunTool(QStringLiteral("pdftotext"), options + QStringList { pdfPath(), QStringLiteral("-") });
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
        return -1;
    }

    void expectQpdfAccepts()
    {
        const test::ToolResult result = RunTool(QStringLiteral("qpdf"), { QStringLiteral("--check"), pdfPath() });
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        EXPECT_TRUE(result.output.contains("No syntax or stream encoding errors found")) << result.output.toStdString();
    }
};

TEST_F(ReportConsumersTest, StatementReadsBackWithItsTextsAndTotal)
{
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
    const QStringList expected
        = { QStringLiteral("March \\ Trip"), QStringLiteral("Report Information"), QStringLiteral("Caf\u00e9 Noir (Paris)"),
              QStringLiteral("Caf\u00e9 R\u00f6sti"), FormatLocaleCurrency(7.25), FormatLocaleCurrency(100.75),
              QStringLiteral("TOTAL:"), QStringLiteral("108.00"), QStringLiteral("Category"), QStringLiteral("Meals") };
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
    addExpenseWithReceipt(1, test::MakeJpeg(64, 64, true));
    for (std::uint32_t n = 2; n < 53; ++n)
        addExpense(n, 1, 1);
    rebuild();
    ASSERT_EQ(exportToFile(pdfPath(), logo), S_OK);
    expectQpdfAccepts();
    EXPECT_EQ(pageCount(), 3 + 53);
    const QString firstPage = pdfText(
        { QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1") });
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
    EXPECT_TRUE(images.output.contains("400   120")) << images.output.toStdString();
    EXPECT_TRUE(images.output.contains("480   640")) << images.output.toStdString();
    EXPECT_TRUE(images.output.contains("234   234")) << images.output.toStdString();
}

} // namespace
} // namespace fdx
