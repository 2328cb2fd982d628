#include "backup/BackupEntries.h"
#include "backup/RestoreBackup.h"
#include "backup/tests/ArchiveBytes.h"
#include "backup/tests/BackupTestEnvironment.h"
#include "core/ExpenseList.h"

#include <QFileInfo>

namespace fdx::test {

namespace {

constexpr std::uint32_t kManyExpenses = 70000;

std::vector<LocalEntry> ManyRecordEntries()
{
    std::vector<LocalEntry> entries;
    entries.reserve(kManyExpenses);
    for (std::uint32_t n = 1; n <= kManyExpenses; ++n)
        entries.push_back(RecordEntry(n));
    return entries;
}

class LargeArchiveTest : public BackupTestEnvironment {
protected:
    ExpenseCollection collection;
    ExpenseList list { collection };
};

// An end record whose 16-bit count could not hold the entries, cut to its low 16 bits or set
// to the most it holds, is refused rather than taken for all there are.
TEST_F(LargeArchiveTest, CountThatCannotHoldTheEntriesIsRefused)
{
    const std::vector<LocalEntry> entries = ManyRecordEntries();
    for (const std::uint16_t count : { static_cast<std::uint16_t>(kManyExpenses), std::uint16_t(0xFFFF) }) {
        SCOPED_TRACE(count);
        WriteFileBytes(backupPath(), ArchiveOf(entries, count));
        EXPECT_EQ(RestoreBackup(backupPath(), list), E_INVALID_BACKUP);
        EXPECT_FALSE(QFileInfo::exists(dataFolder()));
        EXPECT_EQ(list.count(), 0u);
    }
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[1].text, QStringLiteral("Unable to restore backup file."));
}

} // namespace

} // namespace fdx::test
