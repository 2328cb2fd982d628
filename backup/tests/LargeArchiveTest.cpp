/*
 * Takes backups past the 65535 entries that a ZIP end record can count in 16 bits. The fixture
 * moves the data folder into memory where it can, and the tests fill it with one small record file
 * per expense. Two tests archive those files, with the program or with the zip tool, delete the
 * folder, restore, and compare every file with the bytes first written. The third builds archives
 * in memory whose count is wrong and expects the restore to refuse them.
 */
#include "backup/BackupEntries.h"
#include "backup/RestoreBackup.h"
#include "backup/SaveBackup.h"
#include "backup/tests/ArchiveBytes.h"
#include "backup/tests/BackupTestEnvironment.h"
#include "core/AppPaths.h"
#include "core/ExpenseList.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace fdx::test {

namespace {

// Above 65535, so the count needs more than 16 bits; its low 16 bits are 70000 - 65536 = 4464.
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
    void SetUp() override
    {
        BackupTestEnvironment::SetUp();
        // Every restored record is synced to the disk, which costs nothing in memory.
        if (QDir(QStringLiteral("/dev/shm")).exists())
            m_memoryHome = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/fdx-large-archive-XXXXXX"));
        // Without a usable memory folder the home set up by the base class stays. The move comes
        // before the data folder is looked up, so that m_dataFolder names the folder under the new
        // home.
        if (m_memoryHome && m_memoryHome->isValid())
            setDataHome(m_memoryHome->path());
        QString folder;
        ASSERT_EQ(GetAppFolderPattern(AppFolderKind::Data, false, folder), S_OK);
        m_dataFolder = folder;
    }

    // The record files of kManyExpenses expenses, written straight into the data folder.
    QMap<QString, QByteArray> writeManyRecordFiles() const
    {
        EXPECT_TRUE(QDir().mkpath(m_dataFolder));
        QMap<QString, QByteArray> files;
        for (std::uint32_t n = 1; n <= kManyExpenses; ++n) {
            const QString name = QString::fromLatin1(RecordName(n));
            // The vendor carries n, so the text differs from file to file too.
            const QByteArray bytes = RecordBytes(MakeRecord(n, QStringLiteral("Expense %1").arg(n)));
            WriteFileBytes(m_dataFolder + name, bytes);
            files.insert(name, bytes);
        }
        return files;
    }

    void removeDataFolder() const { ASSERT_TRUE(QDir(m_dataFolder).removeRecursively()); }

    std::unique_ptr<QTemporaryDir> m_memoryHome;
    QString m_dataFolder; // ends in "/"
    ExpenseCollection collection;
    // Declared after the collection because it is constructed from it.
    ExpenseList list { collection };
};

// Past 65535 entries the backup takes the ZIP64 records, which unzip reads, and restores
// every expense.
TEST_F(LargeArchiveTest, SeventyThousandExpensesBackUpAndRestore)
{
    const QMap<QString, QByteArray> files = writeManyRecordFiles();
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    // A missing unzip only leaves out this check, whereas RunTool would fail the test.
    if (ToolsInstalled({ QStringLiteral("unzip") })) {
        const ToolResult test = RunTool(QStringLiteral("unzip"), { QStringLiteral("-tq"), backupPath() });
        EXPECT_EQ(test.exitCode, 0) << test.text().toStdString();
        EXPECT_TRUE(test.text().contains(QStringLiteral("No errors detected"))) << test.text().toStdString();
    }
    // With the files gone, what is compared below can only come from the archive.
    removeDataFolder();

    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(collection.count(), kManyExpenses);
    EXPECT_EQ(list.count(), kManyExpenses);
    // Compared inside EXPECT_TRUE, so a mismatch does not print the contents of the maps.
    EXPECT_TRUE(FilesUnder(m_dataFolder) == files);
}

// Info-ZIP's own archive of as many record files restores whole.
TEST_F(LargeArchiveTest, SeventyThousandExpensesOfTheZipToolRestore)
{
    if (!ToolsInstalled({ QStringLiteral("zip") }))
        GTEST_SKIP() << "zip is not installed";
    const QMap<QString, QByteArray> files = writeManyRecordFiles();
    QProcess zip;
    zip.setWorkingDirectory(m_dataFolder);
    // Entries are stored uncompressed (-0) and the names are read from standard input (-@), as
    // 70000 of them could exceed the limit on command line arguments. Run inside the data folder,
    // zip records bare file names without a path.
    zip.start(QStandardPaths::findExecutable(QStringLiteral("zip")),
        { QStringLiteral("-0"), QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-@"), backupPath() });
    ASSERT_TRUE(zip.waitForStarted());
    zip.write(QStringList(files.keys()).join(QLatin1Char('\n')).toLatin1() + '\n');
    // The end of input tells zip that the list is complete; without it zip would keep waiting for
    // names.
    zip.closeWriteChannel();
    ASSERT_TRUE(zip.waitForFinished(120000));
    ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    removeDataFolder();

    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    EXPECT_EQ(collection.count(), kManyExpenses);
    EXPECT_TRUE(FilesUnder(m_dataFolder) == files);
}

// An end record whose 16-bit count could not hold the entries, cut to its low 16 bits or set
// to the most it holds, is refused rather than taken for all there are.
TEST_F(LargeArchiveTest, CountThatCannotHoldTheEntriesIsRefused)
{
    const std::vector<LocalEntry> entries = ManyRecordEntries();
    // The first count becomes 4464. The second, 0xFFFF, is the mark that points to a ZIP64 record,
    // which ArchiveOf does not write.
    for (const std::uint16_t count : { static_cast<std::uint16_t>(kManyExpenses), std::uint16_t(0xFFFF) }) {
        SCOPED_TRACE(count);
        WriteFileBytes(backupPath(), ArchiveOf(entries, count));
        EXPECT_EQ(RestoreBackup(backupPath(), list), E_INVALID_BACKUP);
        EXPECT_FALSE(QFileInfo::exists(m_dataFolder));
        EXPECT_EQ(list.count(), 0u);
    }
    // One message for each of the two refused archives.
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[1].text, QStringLiteral("Unable to restore backup file."));
}

} // namespace

} // namespace fdx::test
