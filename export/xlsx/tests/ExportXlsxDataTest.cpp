/*
 * Exports expense lists as workbooks and checks the result on three levels: the order and bytes of
 * the archive entries, the XML of single parts, and what zip tools and openpyxl make of the file.
 * The fixture keeps the list in memory, while receipts reach the export through record files
 * written by StoreRecord. Successful runs mostly go through exportPackage, which also checks that
 * no message was shown. The failing runs call the export directly and check the result code, the
 * message flag, the prompt and, where one existed, the earlier output file.
 */
#include "export/xlsx/ExportXlsxData.h"

#include "export/xlsx/tests/ExportTestSupport.h"
#include "export/xlsx/tests/XlsxTestSupport.h"
#include "images/PlaceholderReceipt.h"
#include "settings/SettingsStore.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QLocale>

#include <gtest/gtest.h>

namespace fdx {
namespace {

using test::EntryData;
using test::EntryNames;
using test::ExpenseFields;
using test::MakeExpense;
using test::ReadFileBytes;
using test::ReadStoredZip;

// The ten entries of a workbook without receipt sheets, in archive order, folders included as
// entries of their own. Comparisons against this list are sensitive to order. With receipts, one
// media folder and five entries for each expense follow.
const QStringList kFixedEntries = {
    QStringLiteral("xl/"),
    QStringLiteral("xl/styles.xml"),
    QStringLiteral("xl/workbook.xml"),
    QStringLiteral("xl/worksheets/"),
    QStringLiteral("xl/worksheets/sheet1.xml"),
    QStringLiteral("xl/_rels/"),
    QStringLiteral("xl/_rels/workbook.xml.rels"),
    QStringLiteral("[Content_Types].xml"),
    QStringLiteral("_rels/"),
    QStringLiteral("_rels/.rels"),
};

// Every cell of every row of "Expenses" (formulas as their text), the number formats of the
// cells named in the arguments, and the size and text of each receipt sheet's A1.
const char* const kReadDataWorkbook = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Expenses"]
rows = [[c.value for c in row] for row in ws.iter_rows()]
formats = {name: ws[name].number_format for name in sys.argv[2:]}
receipts = {}
for name in wb.sheetnames[1:]:
    sheet = wb[name]
    receipts[name] = {"a1": sheet["A1"].value, "width": sheet.column_dimensions["A"].width,
                      "height": sheet.row_dimensions[1].height}
print(json.dumps({"sheets": wb.sheetnames, "rows": rows, "formats": formats, "receipts": receipts}))
)";

// Checks each step as it arrives: done has to rise by one from 1, and total has to equal
// expectedTotal on every call. Set expectedTotal before the export, since any other total fails
// the test. An object serves one export only, because calls is not reset.
class CountingProgress : public Progress {
public:
    void advance(std::uint32_t done, std::uint32_t total) override
    {
        EXPECT_EQ(done, calls + 1);
        EXPECT_EQ(total, expectedTotal);
        ++calls;
    }
    std::uint32_t expectedTotal = 0;
    std::uint32_t calls = 0;
};

class ExportXlsxDataTest : public test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        output = documentsFolder() + QStringLiteral("/ExpenseData.XLSX");
    }
    void TearDown() override { TempEnvironment::TearDown(); }

    // The café lunch with a 640 × 480 receipt, then the hotel without one (newest first).
    void addTwoExpenses()
    {
        // The receipt goes into the record file and not into the record added to the list, so
        // StoreRecord is needed for the picture to reach the package.
        const ExpenseRecord lunch = MakeExpense(1,
            { 2009, 1, 15, 12, 5, QStringLiteral("Caf\u00e9 & Co"), QStringLiteral("Meals"), QStringLiteral("Business"),
                QStringLiteral("Lunch") });
        const ExpenseRecord hotel = MakeExpense(
            2, { 2009, 1, 10, 100, 0, QStringLiteral("Hotel"), QStringLiteral("Hotels"), QStringLiteral("Personal"), {} });
        receipt = test::MakeJpeg(640, 480);
        test::StoreRecord(lunch, receipt);
        test::StoreRecord(hotel);
        expenses.add(lunch);
        expenses.add(hotel);
    }

    // For exports that must succeed. The parts are read back from the finished file, so the checks
    // cover what was written to disk.
    QList<test::StoredEntry> exportPackage(bool receipts, bool tabular, Progress* progress = nullptr)
    {
        // Starts as true so that the check below proves the export itself cleared the flag.
        bool messageShown = true;
        EXPECT_EQ(ExportXlsxData(expenses.list, output, receipts, tabular, messageShown, progress), S_OK);
        EXPECT_FALSE(messageShown);
        return ReadStoredZip(ReadFileBytes(output));
    }

    QString output;
    // Bytes of the lunch picture, kept for comparison with the media part; empty until
    // addTwoExpenses has run.
    QByteArray receipt;
    test::TestList expenses;
};

TEST_F(ExportXlsxDataTest, ReceiptSheetsFollowTheFixedParts)
{
    addTwoExpenses();
    CountingProgress progress;
    // Two expenses make four steps. The summary sheet reports one step for each expense row, which
    // leaves two for the receipt sheets.
    progress.expectedTotal = 4;
    const QList<test::StoredEntry> entries = exportPackage(true, false, &progress);
    EXPECT_EQ(progress.calls, 4u);

    QStringList expected = kFixedEntries;
    expected << QStringLiteral("xl/media/");
    // Sheet 1 is the summary, so the sheet of receipt k has number k + 1, while image and drawing
    // keep k: the second expense has image2, sheet3 and drawing2.
    for (int k = 1; k <= 2; ++k) {
        expected << QStringLiteral("xl/media/image%1.jpeg").arg(k) << QStringLiteral("xl/worksheets/sheet%1.xml").arg(k + 1)
                 << QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(k + 1)
                 << QStringLiteral("xl/drawings/drawing%1.xml").arg(k)
                 << QStringLiteral("xl/drawings/_rels/drawing%1.xml.rels").arg(k);
    }
    EXPECT_EQ(EntryNames(entries), expected);
    // The receipt goes in byte for byte; a picture encoded anew would fail here.
    EXPECT_EQ(EntryData(entries, QStringLiteral("xl/media/image1.jpeg")), receipt);
    // The hotel has no receipt: the placeholder picture stands in, sized like it (234 × 234).
    EXPECT_EQ(EntryData(entries, QStringLiteral("xl/media/image2.jpeg")), PlaceholderReceiptJpeg());
    // The size of the picture sets the column width and row height. The heights share one ratio:
    // 180 / 480 is 0.375, and 234 × 0.375 is 87.75, written as 87.
    const QString sheet2 = test::DecodePart(EntryData(entries, QStringLiteral("xl/worksheets/sheet2.xml")));
    EXPECT_TRUE(sheet2.contains(QStringLiteral("width=\"45\"/>")) && sheet2.contains(QStringLiteral("ht=\"180\""))) << sheet2;
    const QString sheet3 = test::DecodePart(EntryData(entries, QStringLiteral("xl/worksheets/sheet3.xml")));
    EXPECT_TRUE(sheet3.contains(QStringLiteral("width=\"16\"/>")) && sheet3.contains(QStringLiteral("ht=\"87\""))) << sheet3;
    // A successful export must leave none of its working files in the Temp folder.
    EXPECT_TRUE(test::TempFolderEntries(programFolder()).isEmpty())
        << test::TempFolderEntries(programFolder()).join(u' ').toStdString();
    test::ExpectZipToolsAccept(output);
}

// A receipt a viewer could not show whole is replaced by the placeholder picture, and its
// sheet is sized like the placeholder.
TEST_F(ExportXlsxDataTest, ReceiptsThatDoNotDecodeWholeAreReplacedByThePlaceholder)
{
    // The cut picture still starts with a good JPEG header, so looking at the header alone would
    // let it through. The last picture decodes, but with 1601 × 1200 = 1 921 200 pixels it is
    // replaced all the same.
    const QByteArray good = test::MakeJpeg(640, 480);
    const struct {
        const char* what;
        QByteArray receipt;
    } cases[] = {
        { "whole", good },
        { "cut short", good.left(good.size() / 2) },
        { "no picture", QByteArray("not a picture at all") },
        { "over the pixel limit", test::MakeJpeg(1601, 1200) },
    };
    std::uint32_t n = 0;
    for (const auto& c : cases) {
        ++n;
        // The days fall from 19 to 16, so newest-first order keeps case k - 1 at image k and sheet
        // k + 1.
        const ExpenseRecord record
            = MakeExpense(n, { 2009, 1, static_cast<std::uint16_t>(20 - n), 1, 0, QStringLiteral("Shop %1").arg(n), {}, {}, {} });
        test::StoreRecord(record, c.receipt);
        expenses.add(record);
    }
    const QList<test::StoredEntry> entries = exportPackage(true, false);
    for (std::uint32_t k = 1; k <= n; ++k) {
        const auto& c = cases[k - 1];
        SCOPED_TRACE(c.what);
        // Only the first case keeps its own bytes and the width of a 640 × 480 picture.
        const bool whole = k == 1;
        EXPECT_EQ(EntryData(entries, QStringLiteral("xl/media/image%1.jpeg").arg(k)), whole ? good : PlaceholderReceiptJpeg());
        const QString sheet = test::DecodePart(EntryData(entries, QStringLiteral("xl/worksheets/sheet%1.xml").arg(k + 1)));
        EXPECT_TRUE(sheet.contains(whole ? QStringLiteral("width=\"45\"/>") : QStringLiteral("width=\"16\"/>"))) << sheet;
    }
    test::ExpectZipToolsAccept(output);
}

// Past 13 104 expenses with receipt tabs a package has more than 65 535 entries, the most the
// classic end record counts: the package then ends in ZIP64 records that zip tools and
// spreadsheet readers accept.
TEST_F(ExportXlsxDataTest, TwentyThousandReceiptTabsMakeAValidPackage)
{
    // The package has 10 fixed entries, the media folder and 5 entries for each expense. 13 104
    // expenses give 65 531 entries and one more gives 65 536, past the classic limit; 20 000 give
    // 100 011.
    constexpr std::uint32_t kExpenses = 20000;
    // The expenses are only in the list, with no record files behind them. Expense n costs n,
    // which makes the total easy to work out.
    for (std::uint32_t n = 1; n <= kExpenses; ++n)
        expenses.add(
            MakeExpense(n, { 2009, 1, 15, static_cast<std::int32_t>(n), 0, QStringLiteral("Shop %1").arg(n), {}, {}, {} }));
    bool messageShown = true;
    // ASSERT stops the test here, since the checks below would have no package to read.
    ASSERT_EQ(ExportXlsxData(expenses.list, output, true, false, messageShown), S_OK);
    EXPECT_FALSE(messageShown);
    test::ExpectZipToolsAccept(output);
    // The offsets count back from the end of the file: 22 bytes for the classic end record, 20 for
    // the locator and 56 for the ZIP64 end record. They hold only while the archive has no comment
    // and the ZIP64 record no extra data.
    const QByteArray package = ReadFileBytes(output);
    // The ZIP64 end record, its locator and then the classic end record close the package.
    EXPECT_EQ(package.right(22 + 20 + 56).left(4), QByteArray("PK\x06\x06"));
    EXPECT_EQ(package.right(22).left(4), QByteArray("PK\x05\x06"));
    // The bytes do not depend on the locale (WorkbookBytesTest), and reading 20 001 sheets takes
    // the reader most of a minute: it reads the package in one locale only.
    if (QLocale::system().name() != u"en_US")
        return;
    // Read-only mode streams the sheets instead of building them in memory. Only the last two rows
    // are returned, the last expense and the total.
    const QJsonObject book = test::RunOpenpyxl(R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
ws = wb["Expenses"]
rows = [list(row) for row in ws.iter_rows(values_only=True)][-2:]
last = wb[wb.sheetnames[-1]]
print(json.dumps({"sheets": len(wb.sheetnames), "last": wb.sheetnames[-1], "rows": rows, "a1": last["A1"].value}))
)",
        { output });
    if (book.isEmpty())
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    // Receipt sheets are named by their position, so the last of them is called 20000 and the
    // summary makes one sheet more.
    EXPECT_EQ(book[u"sheets"].toInt(), 1 + static_cast<int>(kExpenses));
    EXPECT_EQ(book[u"last"], QString::number(kExpenses));
    EXPECT_EQ(book[u"a1"], u"[Unable to view receipt]"_qs);
    const QJsonArray rows = book[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toArray()[0], u"TOTAL"_qs);
    EXPECT_EQ(rows[1].toArray()[1], 200010000.0); // 1 + 2 + … + 20 000
}

TEST_F(ExportXlsxDataTest, SpreadsheetReaderSeesTheDefaultLayout)
{
    addTwoExpenses();
    exportPackage(true, false);
    // Four information rows, an empty row and the header put the first expense in row 7. The
    // second is in row 8 and the total in row 9, which is why these cells are asked for their
    // formats and why nine rows are expected.
    const QJsonObject book
        = test::RunOpenpyxl(kReadDataWorkbook, { output, QStringLiteral("A7"), QStringLiteral("B7"), QStringLiteral("B9") });
    if (book.isEmpty())
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    EXPECT_EQ(book[u"sheets"].toArray(), QJsonArray({ u"Expenses"_qs, u"1"_qs, u"2"_qs }));
    const QJsonArray rows = book[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 9);
    // The default settings show company, name, address and e-mail, then an empty row.
    EXPECT_EQ(rows[0].toArray()[0], u"My Company Name"_qs);
    // An XML parser turns CR LF into LF, so the reader sees a plain LF between the address lines.
    EXPECT_EQ(rows[2].toArray()[0], u"123 Main Street\nChicago, IL  60611"_qs);
    EXPECT_EQ(
        rows[5].toArray(), QJsonArray({ u"Date"_qs, u"Amount"_qs, u"Vendor"_qs, u"Category"_qs, u"Type"_qs, u"Description"_qs }));
    // The date is stored as a formula and the amount as a number. The ampersand in the vendor
    // becomes a plus sign in the report.
    EXPECT_EQ(rows[6].toArray(),
        QJsonArray({ u"=DATE(2009,1,15)"_qs, 12.05, u"Caf\u00e9 + Co"_qs, u"Meals"_qs, u"Business"_qs, u"Lunch"_qs }));
    EXPECT_EQ(rows[7].toArray()[0], u"=DATE(2009,1,10)"_qs);
    EXPECT_EQ(rows[7].toArray()[1], 100.0);
    EXPECT_EQ(rows[8].toArray()[0], u"TOTAL"_qs);
    // The total is a stored value, 12.05 + 100.00, and not a formula.
    EXPECT_EQ(rows[8].toArray()[1], 112.05);
    const QJsonObject formats = book[u"formats"].toObject();
    EXPECT_EQ(formats[u"A7"], u"mm/dd/yy"_qs);
    EXPECT_EQ(formats[u"B7"], u"\"$\"#,##0.00"_qs);
    EXPECT_EQ(formats[u"B9"], u"\"$\"#,##0.00"_qs);
    const QJsonObject receipt1 = book[u"receipts"].toObject()[u"1"].toObject();
    // Cell A1 carries this text even for a receipt that decodes; the picture itself is in the
    // drawing part.
    EXPECT_EQ(receipt1[u"a1"], u"[Unable to view receipt]"_qs);
    EXPECT_EQ(receipt1[u"width"], 45.0);
    EXPECT_EQ(receipt1[u"height"], 180.0);
}

TEST_F(ExportXlsxDataTest, SpreadsheetReaderSeesTheTabularLayout)
{
    // With all four information rows off, the header moves up to row 1, and the row numbers in the
    // formulas below count from there.
    for (SettingId id : { SettingId::XLSXSummaryShowName, SettingId::XLSXSummaryShowCompanyName,
             SettingId::XLSXSummaryShowAddress, SettingId::XLSXSummaryShowEmailAddress })
        ASSERT_EQ(WriteNumber(id, 0), S_OK);
    ASSERT_EQ(WriteText(SettingId::ExpenseField2Name, u"Paid by"), S_OK);
    addTwoExpenses();
    const QList<test::StoredEntry> entries = exportPackage(false, true);
    EXPECT_EQ(EntryNames(entries), kFixedEntries);
    test::ExpectZipToolsAccept(output);

    const QJsonObject book = test::RunOpenpyxl(kReadDataWorkbook, { output });
    if (book.isEmpty())
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    EXPECT_EQ(book[u"sheets"].toArray(), QJsonArray({ u"Expenses"_qs }));
    const QJsonArray rows = book[u"rows"].toArray();
    // Header, two expenses, sub-totals and total.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(
        rows[0].toArray(), QJsonArray({ u"Date"_qs, u"Vendor"_qs, u"Description"_qs, u"Paid by"_qs, u"Meals"_qs, u"Hotels"_qs }));
    // The amount stands under the heading of its own category; the other pivot column has no
    // value, which the reader returns as null.
    EXPECT_EQ(rows[1].toArray(),
        QJsonArray({ u"=DATE(2009,1,15)"_qs, u"Caf\u00e9 + Co"_qs, u"Lunch"_qs, u"Business"_qs, 12.05, QJsonValue() }));
    EXPECT_EQ(rows[2].toArray()[5], 100.0);
    EXPECT_EQ(rows[3].toArray()[0], u"SUBTOTALS"_qs);
    // The range starts at the header row. SUM passes over text in a range, so the heading adds
    // nothing.
    EXPECT_EQ(rows[3].toArray()[4], u"=SUM(E1:E3)"_qs);
    EXPECT_EQ(rows[3].toArray()[5], u"=SUM(F1:F3)"_qs);
    EXPECT_EQ(rows[4].toArray()[0], u"TOTAL"_qs);
    EXPECT_EQ(rows[4].toArray()[1], 112.05);
}

TEST_F(ExportXlsxDataTest, EmptyListHasOnlyTheFixedParts)
{
    const QList<test::StoredEntry> entries = exportPackage(true, false);
    // Receipts were asked for, yet without expenses even the media folder entry is left out.
    EXPECT_EQ(EntryNames(entries), kFixedEntries);
    const QString workbook = test::DecodePart(EntryData(entries, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("<sheets><sheet name=\"Expenses\" sheetId=\"1\" r:id=\"rId2\" /></sheets>")));
    test::ExpectZipToolsAccept(output);
}

TEST_F(ExportXlsxDataTest, OutputThatCannotBeMadeIsExplained)
{
    // Two ways to fail at opening the output: a folder that does not exist, and a path that is
    // itself a folder.
    for (const QString& path : { documentsFolder() + QStringLiteral("/missing/ExpenseData.XLSX"), documentsFolder() }) {
        // Made anew for each path, so exactly one message is expected each time.
        test::RecordingPrompt prompt;
        // Starts as false, the opposite of what is expected. True together with E_FAIL tells the
        // caller that the user has already seen a message.
        bool messageShown = false;
        EXPECT_EQ(ExportXlsxData(expenses.list, path, true, false, messageShown), E_FAIL);
        EXPECT_TRUE(messageShown);
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text,
            u"Unable to generate XLSX.  Is Excel viewer already open with a file with this same name?"_qs);
        EXPECT_EQ(prompt.shown()[0].title, u"Message"_qs);
        EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Error);
    }
}

// Parts cannot be written when the Temp folder cannot be made; the export fails without a
// message of its own and the previous workbook stays.
TEST_F(ExportXlsxDataTest, FailedExportKeepsThePreviousFile)
{
    addTwoExpenses();
    test::WriteFileBytes(output, "previous workbook");
    // A plain file under this name keeps the folder from being made. The output path itself is
    // usable, so the failure comes from the parts and not from opening the workbook.
    test::WriteFileBytes(programFolder() + QStringLiteral("/Temp"), "a file where the folder belongs");
    test::RecordingPrompt prompt;
    bool messageShown = true;
    EXPECT_EQ(ExportXlsxData(expenses.list, output, true, false, messageShown), E_FAIL);
    EXPECT_FALSE(messageShown);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(ReadFileBytes(output), QByteArray("previous workbook"));
}

} // namespace
} // namespace fdx
