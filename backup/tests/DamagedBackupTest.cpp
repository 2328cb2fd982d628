#include "backup/BackupEntries.h"
#include "backup/RestoreBackup.h"
#include "backup/SaveBackup.h"
#include "backup/tests/ArchiveBytes.h"
#include "backup/tests/BackupTestEnvironment.h"
#include "core/ExpenseList.h"
#include "core/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>

namespace fdx::test {

namespace {

class DamagedBackupTest : public BackupTestEnvironment {
protected:
    // The entries of the backup at backupPath(), as the restore reads them.
    std::vector<BackupEntry> backupEntries() const
    {
        QFile archive(backupPath());
        EXPECT_TRUE(archive.open(QIODevice::ReadOnly));
        std::vector<BackupEntry> entries;
        EXPECT_EQ(ReadBackupEntries(archive, entries), S_OK);
        return entries;
    }

    // Restores `archive` into a data folder that does not exist; the result of the restore.
    HRESULT restoreIntoNothing(const QByteArray& archive)
    {
        WriteFileBytes(backupPath(), archive);
        return RestoreBackup(backupPath(), list);
    }

    ExpenseCollection collection;
    ExpenseList list { collection };
};

QByteArray Flipped(QByteArray bytes, std::uint64_t at, char mask)
{
    bytes[static_cast<qsizetype>(at)] = static_cast<char>(bytes[static_cast<qsizetype>(at)] ^ mask);
    return bytes;
}

// One bit changed in the middle expense of a backup, its vendor "Alpha" turned "@lpha" or its
// $30.00 turned $286.00: the restore refuses the archive and writes nothing.
TEST_F(DamagedBackupTest, AChangedVendorOrAmountRefusesTheArchive)
{
    writeRecord(1, QStringLiteral("Before"));
    ExpenseRecord alpha = MakeRecord(2, QStringLiteral("Alpha"), 2026, 3, 14, 30, 0);
    ASSERT_EQ(WriteRecordWithImage(alpha, nullptr, 0), S_OK);
    writeRecord(3, QStringLiteral("After"), {}, {}, PatternBytes(3000, 'r'));
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    const QByteArray archive = ReadFileBytes(backupPath());
    const QString alphaName = QFileInfo(recordPath(2)).fileName();
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    std::uint64_t alphaData = 0;
    for (const BackupEntry& entry : backupEntries()) {
        if (entry.name == alphaName)
            alphaData = entry.dataOffset;
    }
    ASSERT_NE(alphaData, 0u);

    const struct {
        const char* change;
        std::size_t offset;
        char mask;
    } cases[] = {
        { "vendor A to @", offsetof(ExpenseRecord, vendor), 0x01 },
        { "amount 30 to 286", offsetof(ExpenseRecord, amountWhole) + 1, 0x01 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        EXPECT_EQ(restoreIntoNothing(Flipped(archive, alphaData + c.offset, c.mask)), E_INVALID_BACKUP);
        EXPECT_FALSE(QFileInfo::exists(dataFolder()));
        EXPECT_EQ(list.count(), 0u);
        ASSERT_FALSE(prompt.shown().isEmpty());
        EXPECT_EQ(prompt.shown().last().text, QStringLiteral("Unable to restore backup file."));
    }

    EXPECT_EQ(restoreIntoNothing(archive), S_OK);
    EXPECT_EQ(list.count(), 3u);
}

// A CRC-32 sees every change of up to 32 neighbouring bits, so no single changed byte of an
// entry's data gets through, in the header or in the receipt.
TEST_F(DamagedBackupTest, EverySingleByteChangeOfAnEntrysDataIsRefused)
{
    writeRecord(1, QStringLiteral("Bytes"), QStringLiteral("Field one"), QStringLiteral("Field two"), PatternBytes(150, 'b'));
    ASSERT_EQ(SaveBackup(backupPath()), S_OK);
    const QByteArray archive = ReadFileBytes(backupPath());
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    const std::vector<BackupEntry> entries = backupEntries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].size, 872u + 150u);

    int accepted = 0;
    for (std::uint64_t i = 0; i < entries[0].size; ++i) {
        for (const char mask : { char(0x01), char(0x80), char(0xFF) }) {
            if (restoreIntoNothing(Flipped(archive, entries[0].dataOffset + i, mask)) != E_INVALID_BACKUP) {
                ADD_FAILURE() << "byte " << i << " changed by " << int(std::uint8_t(mask)) << " restored";
                ++accepted;
            }
        }
    }
    EXPECT_EQ(accepted, 0);
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

// Backups written before they carried CRCs, and other writers' archives without them, have
// CRC 0 and still restore.
TEST_F(DamagedBackupTest, ArchivesWithoutCrcStillRestore)
{
    LocalEntry withReceipt = RecordEntry(2);
    withReceipt.data += PatternBytes(4000, 'q');
    EXPECT_EQ(restoreIntoNothing(ArchiveOf({ RecordEntry(1), withReceipt, WithCrc(RecordEntry(3)) })), S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(ReadFileBytes(recordPath(2)), withReceipt.data);
    EXPECT_EQ(list.count(), 3u);
}

} // namespace

} // namespace fdx::test
