#include "backup/RestoreBackup.h"
#include "backup/SaveBackup.h"
#include "backup/tests/BackupTestEnvironment.h"
#include "backup/tests/WriteFaults.h"
#include "core/ExpenseList.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/ScratchMount.h"

#include <QDir>
#include <QFile>

namespace fdx::test {

namespace {

// Whatever write fails, the backup that was good before still restores, and a record file is
// never anything but the one that was there or the archive's, whole.
class LastGoodBackupTest : public BackupTestEnvironment {
protected:
    // Receipts larger than one write of the archive, so that each entry takes several.
    void writeExpenses(const QString& vendor, char seed)
    {
        for (std::uint32_t n = 1; n <= 3; ++n)
            writeRecord(n, vendor.arg(n), {}, {}, PatternBytes(70000 * int(n), char(seed + n)));
    }

    QString earlierBackup() const { return documentsFolder() + QStringLiteral("/Earlier.fdx"); }

    // Restores `archive` into an empty data folder, which then holds what `expected` says.
    void expectRestores(const QString& archive, const QMap<QString, QByteArray>& expected)
    {
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        ExpenseCollection collection;
        ExpenseList list(collection);
        ASSERT_EQ(RestoreBackup(archive, list), S_OK);
        EXPECT_EQ(FilesUnder(dataFolder()), expected);
    }

    void expectEachFileEither(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& archived) const
    {
        const QMap<QString, QByteArray> after = FilesUnder(dataFolder());
        ASSERT_EQ(after.keys(), before.keys());
        for (auto it = after.begin(); it != after.end(); ++it)
            EXPECT_TRUE(it.value() == before[it.key()] || it.value() == archived[it.key()]) << it.key().toStdString();
    }

    void writeFiles(const QMap<QString, QByteArray>& files) const
    {
        for (auto it = files.begin(); it != files.end(); ++it)
            WriteFileBytes(dataFolder() + QLatin1Char('/') + it.key(), it.value());
    }
};

// The Nth write or sync of the save fails, for every N until one save meets no fault, once as
// a disk that stays full and once as a single failing write.
TEST_F(LastGoodBackupTest, SaveWhoseNthWriteFailsKeepsTheEarlierBackup)
{
    writeExpenses(QStringLiteral("Earlier %1"), 'e');
    ASSERT_EQ(SaveBackup(earlierBackup()), S_OK);
    const QMap<QString, QByteArray> earlierFiles = FilesUnder(dataFolder());
    writeExpenses(QStringLiteral("Later %1"), 'l');
    const QMap<QString, QByteArray> laterFiles = FilesUnder(dataFolder());
    const QByteArray earlier = ReadFileBytes(earlierBackup());
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    const QByteArray later = ReadFileBytes(backupPath());
    ASSERT_TRUE(QFile::remove(backupPath()));

    for (const WriteFaults::Kind kind : { WriteFaults::kFullDisk, WriteFaults::kOneWrite }) {
        std::uint32_t n = 1;
        for (;; ++n) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", write " << n);
            WriteFaults::arm(n, kind);
            const HRESULT hr = SaveBackup(earlierBackup());
            if (!WriteFaults::disarm()) {
                EXPECT_EQ(hr, S_OK);
                break;
            }
            EXPECT_TRUE(FAILED(hr));
            // Only the sync of the folder comes after the new archive has taken the name; it is
            // complete then, though not known to be on the disk, and the save says it failed.
            const QMap<QString, QByteArray> documents = FilesUnder(documentsFolder());
            ASSERT_EQ(documents.keys(), QStringList { QStringLiteral("Earlier.fdx") });
            EXPECT_TRUE(documents.first() == earlier || documents.first() == later);
            if (documents.first() == later) {
                expectRestores(earlierBackup(), laterFiles);
                writeFiles(laterFiles);
                WriteFileBytes(earlierBackup(), earlier);
            }
        }
        EXPECT_GT(n, 4u) << "the save took too few writes to test";
        expectRestores(earlierBackup(), laterFiles);
        writeFiles(earlierFiles);
        ASSERT_EQ(SaveBackup(earlierBackup()), S_OK);
        writeFiles(laterFiles);
    }
    expectRestores(earlierBackup(), earlierFiles);
}

// The Nth write or sync of the restore fails: every record file is the one that was there or
// the archive's, nothing else is left in the data folder, and the backup restores afterwards.
TEST_F(LastGoodBackupTest, RestoreWhoseNthWriteFailsLeavesWholeRecords)
{
    writeExpenses(QStringLiteral("Archived %1"), 'a');
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    const QMap<QString, QByteArray> archived = FilesUnder(dataFolder());
    writeExpenses(QStringLiteral("Edited %1"), 'x');
    const QMap<QString, QByteArray> before = FilesUnder(dataFolder());

    for (const WriteFaults::Kind kind : { WriteFaults::kFullDisk, WriteFaults::kOneWrite }) {
        std::uint32_t n = 1;
        for (;; ++n) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", write " << n);
            writeFiles(before);
            prompt.queueAnswer(true);
            ExpenseCollection collection;
            ExpenseList list(collection);
            WriteFaults::arm(n, kind);
            const HRESULT hr = RestoreBackup(backupPath(), list);
            if (!WriteFaults::disarm()) {
                EXPECT_EQ(hr, S_OK);
                EXPECT_EQ(FilesUnder(dataFolder()), archived);
                break;
            }
            EXPECT_TRUE(FAILED(hr));
            expectEachFileEither(before, archived);
        }
        EXPECT_GT(n, 10u) << "the restore took too few writes to test";
    }
    expectRestores(backupPath(), archived);
}

// A real full disk under the documents folder: the save fails with its message and leaves the
// earlier backup, which restores; with room again the save succeeds.
TEST_F(LastGoodBackupTest, SaveOnAFullDiskKeepsTheEarlierBackup)
{
    ScratchMount mount;
    if (const std::string refused = mount.mount(documentsFolder(), 2048); !refused.empty())
        GTEST_SKIP() << refused;
    writeExpenses(QStringLiteral("Earlier %1"), 'e');
    ASSERT_EQ(SaveBackup(earlierBackup()), S_OK);
    const QMap<QString, QByteArray> earlierFiles = FilesUnder(dataFolder());
    const QByteArray earlier = ReadFileBytes(earlierBackup());
    writeExpenses(QStringLiteral("Later %1"), 'l');
    const QMap<QString, QByteArray> laterFiles = FilesUnder(dataFolder());
    ASSERT_TRUE(mount.fill());

    EXPECT_TRUE(FAILED(SaveBackup(earlierBackup())));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to save backup file."));
    EXPECT_EQ(ReadFileBytes(earlierBackup()), earlier);
    EXPECT_EQ(QDir(documentsFolder()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("Earlier.fdx"), QStringLiteral("filler") }));
    expectRestores(earlierBackup(), earlierFiles);

    writeFiles(laterFiles);
    ASSERT_TRUE(mount.empty());
    ASSERT_EQ(SaveBackup(earlierBackup()), S_OK);
    expectRestores(earlierBackup(), laterFiles);
}

// A real full disk under the data folder: the restore fails with its message, each record
// file is the one that was there or the archive's, and with room again the backup restores.
TEST_F(LastGoodBackupTest, RestoreOnAFullDiskLeavesWholeRecords)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    ScratchMount mount;
    if (const std::string refused = mount.mount(dataFolder(), 2048); !refused.empty())
        GTEST_SKIP() << refused;
    writeExpenses(QStringLiteral("Archived %1"), 'a');
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    const QMap<QString, QByteArray> archived = FilesUnder(dataFolder());
    writeExpenses(QStringLiteral("Edited %1"), 'x');
    ASSERT_TRUE(mount.fill());
    QMap<QString, QByteArray> before = FilesUnder(dataFolder());
    before.remove(QStringLiteral("filler"));

    prompt.queueAnswer(true);
    ExpenseCollection collection;
    ExpenseList list(collection);
    EXPECT_TRUE(FAILED(RestoreBackup(backupPath(), list)));
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[1].text, QStringLiteral("Unable to restore backup file."));
    ASSERT_TRUE(mount.empty());
    expectEachFileEither(before, archived);

    prompt.queueAnswer(true);
    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    EXPECT_EQ(FilesUnder(dataFolder()), archived);
}

} // namespace

} // namespace fdx::test
