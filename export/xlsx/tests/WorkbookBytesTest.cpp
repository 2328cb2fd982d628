/*
 * Exports one fixed list of 40 expenses under three settings of the receipts and tabular flags and
 * compares the SHA-256 of each package with a stored digest. Records and receipt images are
 * derived from the record number alone, so each run gives the exporter the same input. The list is
 * filled once, before the first export, and the three exports share it.
 */
#include "export/xlsx/ExportXlsxData.h"

#include "export/xlsx/tests/ExportTestSupport.h"
#include "export/xlsx/tests/XlsxTestSupport.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace fdx {
namespace {

using test::MakeExpense;

// Whole packages pinned by their SHA-256, so that work on the writer's speed or its limits
// cannot change a single byte of a workbook that fitted before.
class WorkbookBytesTest : public test::TempEnvironment {
protected:
    void addExpenses(std::uint32_t count)
    {
        for (std::uint32_t n = 1; n <= count; ++n) {
            // Number 6, for example, gives year 2006, month 7, day 7, whole 47514 - 300 = 47214,
            // hundredths 6 and, as a multiple of 3, a description. The remainder by 28 keeps the
            // day within 1 to 28, so the date exists in whichever month it falls.
            const ExpenseRecord record = MakeExpense(n,
                { static_cast<std::uint16_t>(2000 + n % 27), static_cast<std::uint16_t>(1 + n % 12),
                    static_cast<std::uint16_t>(1 + n % 28), static_cast<std::int32_t>(n * 7919 % 100000) - 300,
                    static_cast<std::int32_t>(n % 100), QStringLiteral("Caf\u00e9 & <Co> %1").arg(n), QStringLiteral("Meals"),
                    QStringLiteral("Business"), n % 3 == 0 ? QStringLiteral("Lunch \"with\" a client") : QString() });
            test::StoreRecord(record, n % 4 == 1 ? test::MakeJpeg(320 + n, 240) : QByteArray());
            expenses.add(record);
        }
    }

    std::string exportedSha256(bool receipts, bool tabular)
    {
        const QString output = documentsFolder() + QStringLiteral("/ExpenseData.XLSX");
        bool messageShown = true;
        // ASSERT macros cannot stand in a function that returns a value, so a failed export is
        // reported here and the hash is still taken.
        EXPECT_EQ(ExportXlsxData(expenses.list, output, receipts, tabular, messageShown), S_OK);
        QFile file(output);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // toHex gives lower-case digits, so the pinned digests must be lower case too.
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
    }

    test::RecordingPrompt prompt;
    test::TestList expenses;
};

TEST_F(WorkbookBytesTest, PackagesKeepTheirBytes)
{
    addExpenses(40);
    const struct {
        bool receipts;
        bool tabular;
        const char* sha256;
    } cases[] = {
        { false, false, "8e71625ad8508cd81f9a230ddbb0594467e2c41bb3fd8344c2e19e6ad84d6476" },
        { false, true, "ac2b2fdd9f581b401ea6a583fe5a85158f630573416a2dbdb188df04fc9a11f3" },
        { true, false, "05b6edceab84b4e4687d7e0ad785658bdcc8914a97d631328d2e31a8b75f8a9c" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "receipts " << c.receipts << ", tabular " << c.tabular);
        EXPECT_EQ(exportedSha256(c.receipts, c.tabular), c.sha256);
    }
}

} // namespace
} // namespace fdx
