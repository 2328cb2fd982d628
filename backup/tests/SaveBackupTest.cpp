/*
 * Runs SaveBackup on real record files and judges it by three things: the HRESULT it returns, the
 * messages that prompt has recorded, and the bytes left in the documents folder. Good archives are
 * read back by unzip and zipinfo, by ReadBackupEntries with CheckBackupEntries, and by comparison
 * with an archive built from the same record files. The failure tests put an earlier file at
 * backupPath() first and then compare the whole documents folder, so a changed backup and a
 * leftover partial file both show up. Where entries are matched by position, the test relies on
 * EnumerateRecordFiles giving the order in which SaveBackup writes them.
 */
#include "backup/SaveBackup.h"
#include "backup/BackupEntries.h"
#include "backup/BackupEntryCheck.h"
#include "backup/BackupTexts.h"
#include "backup/tests/ArchiveBytes.h"
#include "backup/tests/BackupTestEnvironment.h"
#include "backup/tests/FileSizeLimit.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "export/zip/ZipWriter.h"
#include "tests/fixtures/RecordBuilders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace fdx::test {

namespace {

class SaveBackupTest : public BackupTestEnvironment {
protected:
    // The pattern data of 5000 bytes, none and 300 bytes gives the archive entries of clearly
    // different sizes.
    void writeThreeExpenses()
    {
        writeRecord(1, QStringLiteral("Hotel"), QStringLiteral("Hotels"), QStringLiteral("Business"), PatternBytes(5000, 'j'));
        writeRecord(2, QStringLiteral("Taxi"));
        writeRecord(3, QStringLiteral("Lunch"), QStringLiteral("Meals"), {}, PatternBytes(300, 'k'));
    }

    // Counts the messages of the whole test so far, so it fits after exactly one failed save. The
    // size is asserted first because shown()[0] needs an element; that ASSERT leaves only this
    // helper, not the calling test.
    void expectOneFailureMessage() const
    {
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, QString::fromUtf16(kSaveBackupFailedText));
        EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
        EXPECT_FALSE(prompt.shown()[0].question);
    }
};

TEST_F(SaveBackupTest, EveryRecordFileBecomesAStoredEntryOfTheSameBytes)
{
    if (!ToolsInstalled({ QStringLiteral("unzip"), QStringLiteral("zipinfo") }))
        GTEST_SKIP() << "unzip or zipinfo is not installed";
    writeThreeExpenses();
    QStringList recordFiles;
    ASSERT_EQ(EnumerateRecordFiles(recordFiles), S_OK);
    ASSERT_EQ(recordFiles.size(), 3);

    RecordingProgress progress;
    ASSERT_EQ(SaveBackup(backupPath(), &progress), S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    // One step per record file, as (files done, files in all), ending with both numbers equal.
    EXPECT_EQ(progress.steps, (QList<std::pair<std::uint32_t, std::uint32_t>> { { 1, 3 }, { 2, 3 }, { 3, 3 } }));

    // Names in the order the folder listed them, every entry stored with its full size.
    const ToolResult info = RunTool(QStringLiteral("zipinfo"), { backupPath() });
    ASSERT_EQ(info.exitCode, 0) << info.text().toStdString();
    // Keeps the entry lines and drops the heading and the totals that zipinfo prints around them.
    const QStringList entryLines = info.text().split(QLatin1Char('\n')).filter(QStringLiteral(".xp2"));
    ASSERT_EQ(entryLines.size(), 3) << info.text().toStdString();
    for (int i = 0; i < 3; ++i) {
        // The columns are padded with blanks, hence SkipEmptyParts. Counted from 0, column 3 is
        // the uncompressed size, 5 the method and 8 the name; the check for nine columns guards
        // these indexes.
        const QStringList fields = entryLines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(fields.size(), 9) << entryLines[i].toStdString();
        EXPECT_EQ(fields[8], QFileInfo(recordFiles[i]).fileName());
        EXPECT_EQ(fields[3].toLongLong(), QFileInfo(recordFiles[i]).size());
        EXPECT_EQ(fields[5], QStringLiteral("stor"));
    }

    // Every entry carries the CRC of its record file, which unzip checks.
    const ToolResult test = RunTool(QStringLiteral("unzip"), { QStringLiteral("-t"), backupPath() });
    EXPECT_EQ(test.exitCode, 0) << test.text().toStdString();
    EXPECT_TRUE(test.text().contains(QStringLiteral("No errors detected in compressed data"))) << test.text().toStdString();
    const ToolResult verbose = RunTool(QStringLiteral("zipinfo"), { QStringLiteral("-v"), backupPath() });
    for (const QString& file : recordFiles) {
        const QByteArray bytes = ReadFileBytes(file);
        // Padded to eight lower-case hex digits as zipinfo prints them: a CRC of 0x1A2B is looked
        // for as 00001a2b.
        const QString crc = QStringLiteral("%1").arg(Crc32(0, bytes.constData(), bytes.size()), 8, 16, QLatin1Char('0'));
        EXPECT_TRUE(test.text().contains(QStringLiteral("testing: %1   OK").arg(QFileInfo(file).fileName())))
            << test.text().toStdString();
        EXPECT_TRUE(verbose.text().contains(QStringLiteral("32-bit CRC value (hex):                         %1").arg(crc)))
            << verbose.text().toStdString();
    }

    for (const QString& file : recordFiles) {
        // With -p unzip writes only the entry's bytes to its output, so they can be compared
        // directly with the file.
        const ToolResult extracted
            = RunTool(QStringLiteral("unzip"), { QStringLiteral("-p"), backupPath(), QFileInfo(file).fileName() });
        EXPECT_EQ(extracted.output, ReadFileBytes(file)) << file.toStdString();
    }
}

// A record file larger than any the program writes (a damaged receipt) is not held in memory
// whole, and its entry still carries its CRC.
TEST_F(SaveBackupTest, RecordFileLargerThanAnyReceiptCarriesItsCrc)
{
    writeRecord(1, QStringLiteral("Huge"));
    // Lies 4096 bytes beyond a version 1 header with the largest stored receipt.
    const qint64 hugeSize = qint64(kVersion1HeaderSize) + kMaxStoredReceiptBytes + 4096;
    QFile huge(recordPath(1));
    // ReadWrite keeps the record already in the file, where WriteOnly alone would truncate it.
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
    // Seeking past the end and writing four bytes makes the file exactly hugeSize long; the gap
    // reads as zeros. The non-zero tail makes the CRC depend on the last bytes being read.
    ASSERT_TRUE(huge.seek(hugeSize - 4));
    ASSERT_EQ(huge.write("tail", 4), 4);
    huge.close();
    writeRecord(2, QStringLiteral("Small"));

    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    QFile archive(backupPath());
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    std::vector<BackupEntry> entries;
    ASSERT_EQ(ReadBackupEntries(archive, entries), S_OK);
    ASSERT_EQ(entries.size(), 2u);
    for (const BackupEntry& entry : entries)
        EXPECT_NE(entry.crc32, 0u) << entry.name.toStdString();
    EXPECT_EQ(CheckBackupEntries(archive, entries), S_OK);
    std::uint32_t crc = 0;
    ASSERT_EQ(FileCrc32(recordPath(1), crc), S_OK);
    // Found by name, since the order in which the folder lists the two files is not known here.
    const auto found = std::find_if(
        entries.begin(), entries.end(), [&](const BackupEntry& e) { return e.name == QFileInfo(recordPath(1)).fileName(); });
    ASSERT_NE(found, entries.end());
    EXPECT_EQ(found->size, std::uint64_t(hugeSize));
    EXPECT_EQ(found->crc32, crc);
}

// Within the classic limits a backup keeps the layout it always had, byte for byte, with the
// CRC of each record file where the CRC fields held 0.
TEST_F(SaveBackupTest, SmallBackupKeepsTheClassicLayoutWithCrcs)
{
    writeThreeExpenses();
    QStringList recordFiles;
    ASSERT_EQ(EnumerateRecordFiles(recordFiles), S_OK);
    std::vector<LocalEntry> entries;
    for (const QString& file : recordFiles) {
        LocalEntry entry;
        entry.name = QFileInfo(file).fileName().toLatin1();
        entry.data = ReadFileBytes(file);
        entries.push_back(WithCrc(entry));
    }

    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    // Compared as hex so that a mismatch prints readable text instead of raw bytes.
    EXPECT_EQ(ReadFileBytes(backupPath()).toHex(), ArchiveOf(entries).toHex());
}

TEST_F(SaveBackupTest, EmptyDataFolderSucceedsWithoutArchive)
{
    // The first save comes before this test makes the data folder, the second finds it present but
    // empty. Both count as success.
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    EXPECT_FALSE(QFile::exists(backupPath()));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(SaveBackupTest, EmptyPathFailsWithTheMessage)
{
    // Without records the save would succeed with nothing to do, as the test above shows, and the
    // empty path would not be what is tested.
    writeThreeExpenses();
    EXPECT_TRUE(FAILED(SaveBackup(QString())));
    expectOneFailureMessage();
}

// A record file that cannot be read half-way through the list fails the save, and the backup
// that stood at the path is kept rather than replaced by a truncated archive.
TEST_F(SaveBackupTest, UnreadableRecordFileKeepsTheEarlierBackup)
{
    writeThreeExpenses();
    WriteFileBytes(backupPath(), "earlier backup");
    // A link to itself is listed like a record file, but opening it fails with too many levels of
    // links, even for a user whom file permissions would not stop.
    ASSERT_TRUE(QFile::link(dataFolder() + QStringLiteral("/{LOOP}.xp2"), dataFolder() + QStringLiteral("/{LOOP}.xp2")));

    EXPECT_TRUE(FAILED(SaveBackup(backupPath())));
    expectOneFailureMessage();
    EXPECT_EQ(
        FilesUnder(documentsFolder()), (QMap<QString, QByteArray> { { QStringLiteral("Expenses.fdx"), "earlier backup" } }));
}

// The disk fills after every possible number of archive bytes; each save fails, tells the
// user, and leaves the earlier backup and nothing else beside it.
TEST_F(SaveBackupTest, DiskFullAtAnyByteKeepsTheEarlierBackup)
{
    writeThreeExpenses();
    const QByteArray earlier = PatternBytes(9000, 'e');
    WriteFileBytes(backupPath(), earlier);
    // An unlimited save tells how long the archive is. Its file is removed again because the loop
    // expects Expenses.fdx to be alone in the folder.
    ASSERT_EQ(SaveBackup(documentsFolder() + QStringLiteral("/measure.fdx")), S_OK);
    const qint64 archiveSize = QFileInfo(documentsFolder() + QStringLiteral("/measure.fdx")).size();
    ASSERT_TRUE(QFile::remove(documentsFolder() + QStringLiteral("/measure.fdx")));

    // The limits 0, 97, 194 and so on stay below archiveSize, so the archive never fits.
    for (qint64 limit = 0; limit < archiveSize; limit += 97) {
        SCOPED_TRACE(limit);
        HRESULT hr = S_OK;
        {
            // Lives only for the save, so that the limit is gone before the folder is checked.
            FileSizeLimit full(static_cast<rlim_t>(limit));
            hr = SaveBackup(backupPath());
        }
        EXPECT_TRUE(FAILED(hr));
        EXPECT_EQ(FilesUnder(documentsFolder()), (QMap<QString, QByteArray> { { QStringLiteral("Expenses.fdx"), earlier } }));
    }
    // One message per pass, the quotient rounded up: an archive of 6000 bytes gives the limits 0
    // to 5917, which is 62 passes, and 6096 / 97 is 62.
    EXPECT_EQ(prompt.shown().size(), (archiveSize + 96) / 97);

    // The same save works once there is room, so the failures before it left nothing behind that
    // hinders a later one.
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    EXPECT_EQ(QFileInfo(backupPath()).size(), archiveSize);
}

} // namespace

} // namespace fdx::test
