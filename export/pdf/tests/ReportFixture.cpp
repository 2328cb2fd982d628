/*
 * Builds numbered expenses for the report tests and runs the PDF export on them. A new expense
 * goes into the collection alone; the list that the export reads is brought up to date by
 * rebuild(), which addExpenses() calls itself and the single-record helpers leave to the test.
 * Each export gets a new PdfWriter and shares the fixture's messageShown, which the tests read
 * afterwards.
 */
#include "export/pdf/tests/ReportFixture.h"

#include "core/RecordFile.h"
#include "export/pdf/ExportPdfReport.h"

#include <QBuffer>

#include <cstring>

namespace fdx::test {

// The number is padded to three digits, so the order of the vendor texts follows n up to 999. The
// id starts at 1, so expense 0 has a nonzero id too. Days stay within 1 to 28: n = 27 falls on the
// 28th and n = 28 on the 1st again.
ExpenseRecord ExpenseNumber(std::uint32_t n, std::int32_t whole, std::int32_t hundredths)
{
    ExpenseRecord record = ZeroedRecord();
    std::memcpy(record.magic, kRecordMagic, sizeof kRecordMagic);
    record.headerSize = kRecordHeaderSize;
    record.id.data1 = n + 1;
    record.id.data2 = 0x5044;
    record.id.data3 = 0x4652;
    record.date = SystemTime { 2026, 3, 0, static_cast<std::uint16_t>(1 + n % 28), 0, 0, 0, 0 };
    record.amountWhole = whole;
    record.amountHundredths = hundredths;
    SetRecordText(record.vendor, QStringLiteral("Row-%1").arg(n, 3, 10, QLatin1Char('0')));
    SetRecordText(record.field1, u"Meals");
    SetRecordText(record.field2, u"Business");
    return record;
}

void ReportFixture::SetUp()
{
    TempEnvironment::SetUp();
    list = std::make_unique<ExpenseList>(collection);
    list->sortCriterion = kSortByMerchant;
}

ExpenseRecord& ReportFixture::addExpense(std::uint32_t n, std::int32_t whole, std::int32_t hundredths)
{
    EXPECT_EQ(collection.AppendRecordCopy(ExpenseNumber(n, whole, hundredths)), S_OK);
    return *collection.RecordAtIndex(collection.count() - 1);
}

ExpenseRecord& ReportFixture::addExpenseWithReceipt(std::uint32_t n, const QByteArray& jpeg)
{
    ExpenseRecord record = ExpenseNumber(n, 12, 50);
    EXPECT_EQ(WriteRecordWithImage(
                  record, reinterpret_cast<const std::uint8_t*>(jpeg.constData()), static_cast<std::uint32_t>(jpeg.size())),
        S_OK);
    EXPECT_EQ(collection.AppendRecordCopy(record), S_OK);
    return *collection.RecordAtIndex(collection.count() - 1);
}

void ReportFixture::addExpenses(std::uint32_t count)
{
    for (std::uint32_t n = 0; n < count; ++n)
        addExpense(n);
    rebuild();
}

void ReportFixture::rebuild()
{
    ASSERT_EQ(list->RebuildList(), S_OK);
}

QByteArray ReportFixture::exportToMemory(HRESULT expected, const QString& logo)
{
    // EXPECT_EQ does not end the helper, so the bytes written so far come back even when the
    // result is not the expected one.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto writer = std::make_unique<PdfWriter>();
    EXPECT_EQ(ExportPdfReport(*writer, *list, &buffer, logo, messageShown), expected);
    return buffer.data();
}

HRESULT ReportFixture::exportToFile(const QString& path, const QString& logo)
{
    auto writer = std::make_unique<PdfWriter>();
    return ExportPdfReport(*writer, *list, path, logo, messageShown);
}

} // namespace fdx::test
