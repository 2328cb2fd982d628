/*
 * Restores archives into a temporary data folder and checks the files, the prompts, the progress
 * steps and the list that results. Most tests write records, save them or build an archive by
 * hand, change or remove the data folder, then call RestoreBackup and compare folder contents byte
 * for byte. The collection and the list are shared between the fixture's helpers and the tests,
 * and the list has to be rebuilt after the collection is loaded. Prompts are recorded in order,
 * and a test that expects the duplicates question queues its answer before the restore.
 */
#include "backup/RestoreBackup.h"
#include "backup/BackupEntries.h"
#include "backup/BackupTexts.h"
#include "backup/SaveBackup.h"
#include "backup/tests/ArchiveBytes.h"
#include "backup/tests/BackupTestEnvironment.h"
#include "backup/tests/FileSizeLimit.h"
#include "core/ExpenseList.h"
#include "platform/SystemTime.h"
#include "settings/ValueLists.h"
#include "tests/fixtures/RecordBuilders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace fdx::test {

namespace {

// The prompt keeps what it has shown throughout a test, so tests that restore more than once
// compare against an earlier count or take the index of the newest message.
class RestoreBackupTest : public BackupTestEnvironment {
protected:
    // Clears the clock here and not at the end of the test that sets it, because a failed
    // assertion leaves that test early and later tests would then run with its date.
    void TearDown() override
    {
        SetLocalNowForTesting(std::nullopt);
        BackupTestEnvironment::TearDown();
    }

    // Saves what the data folder holds and returns it file by file.
    QMap<QString, QByteArray> saveBackup()
    {
        // A function that returns a value can't use ASSERT, which returns nothing, so a failed
        // save is recorded and the test goes on.
        EXPECT_EQ(SaveBackup(backupPath()), S_OK);
        return FilesUnder(dataFolder());
    }

    // Makes the next restore start with no data folder, so it has to create one and finds no
    // duplicates. A failed ASSERT leaves this helper only, not the test that called it.
    void removeDataFolder() { ASSERT_TRUE(QDir(dataFolder()).removeRecursively()); }

    // The list is built from the collection's records, so loading has to come first.
    void loadList()
    {
        ASSERT_EQ(collection.LoadAllRecords(), S_OK);
        ASSERT_EQ(list.RebuildList(), S_OK);
    }

    // The size is asserted first because reading a prompt that was never shown would go out of
    // range.
    void expectQuestion(int index) const
    {
        ASSERT_GT(prompt.shown().size(), index);
        const RecordingPrompt::Shown& shown = prompt.shown()[index];
        EXPECT_TRUE(shown.question);
        EXPECT_EQ(shown.text,
            QStringLiteral(
                "At least one expense in archive already exists.  Overwrite any duplicates with contents of archive?"));
        EXPECT_EQ(shown.title, QStringLiteral("Message"));
    }

    void expectFailureMessage(int index) const
    {
        ASSERT_GT(prompt.shown().size(), index);
        const RecordingPrompt::Shown& shown = prompt.shown()[index];
        EXPECT_FALSE(shown.question);
        EXPECT_EQ(shown.text, QStringLiteral("Unable to restore backup file."));
        EXPECT_EQ(shown.title, QStringLiteral("Error"));
        EXPECT_EQ(shown.icon, PromptIcon::Error);
    }

    // The list refers to the collection, so the collection must be declared first: members are
    // constructed in this order and destroyed in reverse.
    ExpenseCollection collection;
    ExpenseList list { collection };
};

TEST_F(RestoreBackupTest, IntoAnEmptyDataFolderAsksNothingAndListsWhatTheFilterAndSortSay)
{
    // Fixes the current year at 2026, so the this-year filter keeps expenses 2 and 4 whenever the
    // test is run.
    SetLocalNowForTesting(SystemTime { 2026, 12, 2, 22, 12, 0, 0, 0 });
    writeRecord(1, QStringLiteral("Old"), {}, {}, PatternBytes(700, 'a'), 2019);
    writeRecord(2, QStringLiteral("Zoo"), {}, {}, {}, 2026);
    writeRecord(3, QStringLiteral("Middle"), {}, {}, PatternBytes(20000, 'b'), 2024);
    writeRecord(4, QStringLiteral("Abbey"), {}, {}, {}, 2026);
    const QMap<QString, QByteArray> saved = saveBackup();
    removeDataFolder();
    // Set before the restore, since the test checks that the rebuilt list follows them and that
    // the restore leaves them unchanged.
    list.filterCriterion = kFilterThisYear;
    list.sortCriterion = kSortByMerchant;

    RecordingProgress progress;
    ASSERT_EQ(RestoreBackup(backupPath(), list, &progress), S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(FilesUnder(dataFolder()), saved);
    // Progress counts from 1 and is reported once per entry, with the total of 4 each time.
    EXPECT_EQ(progress.steps, (QList<std::pair<std::uint32_t, std::uint32_t>> { { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 4 } }));
    // All four expenses are loaded, but the filter leaves two in the list. Sorting by merchant
    // puts Abbey before Zoo, the reverse of their numbers.
    ASSERT_EQ(collection.count(), 4u);
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(RecordText(list.entry(0)->vendor), QStringLiteral("Abbey"));
    EXPECT_EQ(RecordText(list.entry(1)->vendor), QStringLiteral("Zoo"));
    EXPECT_EQ(list.filterCriterion, kFilterThisYear);
    EXPECT_EQ(list.sortCriterion, kSortByMerchant);
}

TEST_F(RestoreBackupTest, FieldTextsOfEveryRestoredExpenseJoinTheValueLists)
{
    writeRecord(1, QStringLiteral("Cab"), QStringLiteral("Taxi"), QStringLiteral("Client visit"));
    writeRecord(2, QStringLiteral("Inn"), QStringLiteral("Hotels"), {});
    saveBackup();
    removeDataFolder();
    // Hotels is in the list beforehand and also comes back with expense 2, which shows that a
    // known value isn't added twice.
    ASSERT_EQ(AddListValue(kCategoriesList, u"Hotels"), S_OK);

    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    QStringList categories;
    ASSERT_EQ(ReadValueList(kCategoriesList, categories), S_OK);
    EXPECT_EQ(categories, (QStringList { QStringLiteral("Taxi"), QStringLiteral("Hotels") }));
    QStringList types;
    ASSERT_EQ(ReadValueList(kTypesList, types), S_OK);
    // Expense 2 has an empty text here, and it must not add an empty value to the list.
    EXPECT_EQ(types, QStringList { QStringLiteral("Client visit") });
}

TEST_F(RestoreBackupTest, DuplicatesAskOnceAndYesReplacesThemWithTheArchivedCopies)
{
    for (std::uint32_t n = 1; n <= 3; ++n)
        writeRecord(n, QStringLiteral("Archived %1").arg(n), {}, {}, PatternBytes(100 * int(n), 'c'));
    const QMap<QString, QByteArray> saved = saveBackup();
    // One record is missing and two are edited, so the archive holds one new expense and two
    // duplicates, and still a single question is expected.
    ASSERT_TRUE(QFile::remove(recordPath(1)));
    writeRecord(2, QStringLiteral("Edited 2"));
    // This record is longer than the archived one, with a receipt of 9000 bytes against 300.
    // Overwriting it in place without shortening the file would leave the old tail behind.
    writeRecord(3, QStringLiteral("Edited 3"), {}, {}, PatternBytes(9000, 'd'));
    loadList();

    prompt.queueAnswer(true);
    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    ASSERT_EQ(prompt.shown().size(), 1);
    expectQuestion(0);
    EXPECT_EQ(FilesUnder(dataFolder()), saved);
    ASSERT_EQ(list.count(), 3u);
    // The list was loaded with the edited vendors, so this fails if the restore replaces the files
    // but doesn't load them again.
    for (std::uint32_t i = 0; i < list.count(); ++i)
        EXPECT_TRUE(RecordText(list.entry(i)->vendor).startsWith(QStringLiteral("Archived"))) << i;
}

TEST_F(RestoreBackupTest, NoKeepsTheDuplicatesAsTheyAreAndRestoresTheRest)
{
    for (std::uint32_t n = 1; n <= 4; ++n)
        writeRecord(n, QStringLiteral("Archived %1").arg(n), {}, {}, PatternBytes(100 * int(n), 'c'));
    const QMap<QString, QByteArray> archived = saveBackup();
    // The first and last expenses are missing, so the restore has to carry on past the duplicates
    // it skips.
    ASSERT_TRUE(QFile::remove(recordPath(1)));
    ASSERT_TRUE(QFile::remove(recordPath(4)));
    // Expense 3 is left as saved. It still counts as a duplicate, though its contents are the same
    // either way.
    writeRecord(2, QStringLiteral("Edited 2"), {}, {}, PatternBytes(50, 'e'));
    const QMap<QString, QByteArray> before = FilesUnder(dataFolder());
    loadList();

    prompt.queueAnswer(false);
    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    ASSERT_EQ(prompt.shown().size(), 1);
    expectQuestion(0);
    const QMap<QString, QByteArray> after = FilesUnder(dataFolder());
    ASSERT_EQ(after.keys(), archived.keys());
    for (std::uint32_t n : { 2u, 3u }) {
        const QString name = QFileInfo(recordPath(n)).fileName();
        EXPECT_EQ(after[name], before[name]) << n;
    }
    for (std::uint32_t n : { 1u, 4u }) {
        const QString name = QFileInfo(recordPath(n)).fileName();
        EXPECT_EQ(after[name], archived[name]) << n;
    }
    QStringList vendors;
    for (const ExpenseRecord* record : list.entries())
        vendors.append(RecordText(record->vendor));
    // Sorted here so that the check doesn't depend on the list's own order.
    vendors.sort();
    EXPECT_EQ(vendors, (QStringList { "Archived 1", "Archived 3", "Archived 4", "Edited 2" }));
}

// The disk fills at every point of the extraction: every record file is then either the one
// that was there or the archive's, whole, and no temporary file is left beside them.
TEST_F(RestoreBackupTest, DiskFullAtAnyByteLeavesNoHalfWrittenRecord)
{
    const int receiptSizes[] = { 100, 1200, 5000 };
    for (std::uint32_t n = 1; n <= 3; ++n)
        writeRecord(n, QStringLiteral("Archived %1").arg(n), {}, {}, PatternBytes(receiptSizes[n - 1], char('f' + n)));
    const QMap<QString, QByteArray> archived = saveBackup();
    // The earlier and the archived version of a record have the same length but different
    // patterns, so a half-written file can't be recognised by its size and shows up only when the
    // bytes are compared.
    for (std::uint32_t n = 1; n <= 3; ++n)
        writeRecord(n, QStringLiteral("Before %1").arg(n), {}, {}, PatternBytes(receiptSizes[n - 1], char('p' + n)));
    const QMap<QString, QByteArray> before = FilesUnder(dataFolder());
    ASSERT_EQ(before.keys(), archived.keys());

    // Below the size of the largest record file some entry can never be completed.
    qint64 largest = 0;
    for (const QByteArray& bytes : archived)
        largest = std::max<qint64>(largest, bytes.size());
    // The largest file has 872 + 5000 = 5872 bytes, so the limits run from 0 to 5858 in 59 rounds.
    // At a limit of 1000, expense 1 with 972 bytes can be written while expense 2 with 2072 can't,
    // so some rounds replace part of the records before they fail.
    for (qint64 limit = 0; limit < largest; limit += 101) {
        SCOPED_TRACE(limit);
        // Put back in each round, because an earlier round may already have replaced the smaller
        // records.
        for (auto it = before.begin(); it != before.end(); ++it)
            WriteFileBytes(dataFolder() + QLatin1Char('/') + it.key(), it.value());
        prompt.queueAnswer(true);
        HRESULT hr = S_OK;
        {
            // The limit must end with this block, since the next round writes its starting files
            // without one. The result is declared outside so that it outlives the block.
            FileSizeLimit full(static_cast<rlim_t>(limit));
            hr = RestoreBackup(backupPath(), list);
        }
        EXPECT_TRUE(FAILED(hr));
        const QMap<QString, QByteArray> after = FilesUnder(dataFolder());
        // The same set of names means that no record was lost and no temporary file was left
        // behind.
        ASSERT_EQ(after.keys(), before.keys());
        for (auto it = after.begin(); it != after.end(); ++it)
            EXPECT_TRUE(it.value() == before[it.key()] || it.value() == archived[it.key()]) << it.key().toStdString();
    }

    // With room again the same restore succeeds, so the failed attempts have left nothing that
    // stands in its way.
    prompt.queueAnswer(true);
    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    EXPECT_EQ(FilesUnder(dataFolder()), archived);
}

// Another ZIP tool's archive restores when it keeps to what a backup is: stored entries
// without extra fields but ZIP64's. Other extra fields or compression are refused before
// anything is written.
TEST_F(RestoreBackupTest, ArchivesOfTheZipTool)
{
    if (!ToolsInstalled({ QStringLiteral("zip") }))
        GTEST_SKIP() << "zip is not installed";
    writeRecord(1, QStringLiteral("First"), {}, {}, PatternBytes(3000, 'z'));
    writeRecord(2, QStringLiteral("Second"));
    const QMap<QString, QByteArray> sources = FilesUnder(dataFolder());
    const QString sourceFolder = root() + QStringLiteral("/sources");
    // Moving the folder away leaves the data folder absent, so no case finds duplicates, and a
    // refused archive can be shown not to have created the folder.
    ASSERT_TRUE(QDir(dataFolder()).rename(dataFolder(), sourceFolder));

    const struct {
        const char* archive;
        // With zip, -0 stores without compression, -X leaves out extra fields and -fz forces ZIP64
        // records. The two refused cases each lack one of the first two.
        QStringList options;
        HRESULT expected;
    } cases[] = {
        { "stored.fdx", { QStringLiteral("-0"), QStringLiteral("-X") }, S_OK },
        { "extra-fields.fdx", { QStringLiteral("-0") }, E_INVALID_BACKUP },
        { "deflated.fdx", { QStringLiteral("-X") }, E_INVALID_BACKUP },
        { "zip64.fdx", { QStringLiteral("-0"), QStringLiteral("-X"), QStringLiteral("-fz") }, S_OK },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const QString archive = documentsFolder() + QLatin1Char('/') + QLatin1String(c.archive);
        QStringList arguments = c.options;
        // The -j option drops the folder from the entry names, which would otherwise be refused as
        // paths.
        arguments << QStringLiteral("-q") << QStringLiteral("-j") << archive;
        for (const QString& name : sources.keys())
            arguments << sourceFolder + QLatin1Char('/') + name;
        const ToolResult zipped = RunTool(QStringLiteral("zip"), arguments);
        ASSERT_EQ(zipped.exitCode, 0) << zipped.text().toStdString();

        // Counts the messages of the earlier cases, so each case is judged by what it adds.
        const qsizetype messages = prompt.shown().size();
        EXPECT_EQ(RestoreBackup(archive, list), c.expected);
        if (SUCCEEDED(c.expected)) {
            EXPECT_EQ(prompt.shown().size(), messages);
            EXPECT_EQ(FilesUnder(dataFolder()), sources);
            EXPECT_EQ(list.count(), 2u);
            // The next case must again start without a data folder, or it would ask about
            // duplicates.
            removeDataFolder();
        } else {
            EXPECT_EQ(prompt.shown().size(), messages + 1);
            EXPECT_FALSE(QFileInfo::exists(dataFolder()));
        }
    }
}

// The data folder is extracted but cannot be loaded again (the enumeration refuses a record
// name without braces): the list must not keep pointing at the records the load let go.
TEST_F(RestoreBackupTest, FailedReloadLeavesTheListOnTheRecordsLoaded)
{
    writeRecord(1, QStringLiteral("Existing"));
    loadList();
    // Added after the list was loaded, so the first load succeeds and the one after the extraction
    // fails.
    WriteFileBytes(dataFolder() + QStringLiteral("/unlisted.xp2"), RecordBytes(MakeRecord(3)));
    WriteFileBytes(backupPath(), ArchiveOf({ RecordEntry(2) }));

    EXPECT_TRUE(FAILED(RestoreBackup(backupPath(), list)));
    ASSERT_EQ(prompt.shown().size(), 1);
    expectFailureMessage(0);
    // The number itself is left open. What matters is that list and collection agree, so the list
    // holds no entry for a record that has been freed.
    EXPECT_EQ(list.count(), collection.count());
}

// Names as a file system that ignores case would hold them restore to the record file the
// program names, which it then lists, reads and writes.
TEST_F(RestoreBackupTest, RecordNamesInAnyCaseRestoreUnderTheProgramsName)
{
    LocalEntry lower = RecordEntry(1, QStringLiteral("Lower"));
    // Lower case reaches the letters of the GUID as well as the extension, so both parts must be
    // matched without regard to case.
    lower.name = lower.name.toLower();
    LocalEntry upper = RecordEntry(2, QStringLiteral("Upper"));
    upper.name = upper.name.toUpper();
    LocalEntry mixed = RecordEntry(3, QStringLiteral("Mixed"));
    mixed.name.replace(".xp2", ".Xp2");
    WriteFileBytes(backupPath(), ArchiveOf({ lower, upper, mixed }));

    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    // Comparing the whole folder also shows that no second file remains under the archive's
    // spelling.
    EXPECT_EQ(FilesUnder(dataFolder()),
        (QMap<QString, QByteArray> { { QString::fromLatin1(RecordName(1)), lower.data },
            { QString::fromLatin1(RecordName(2)), upper.data }, { QString::fromLatin1(RecordName(3)), mixed.data } }));
    EXPECT_EQ(list.count(), 3u);
}

// The ZIP64 records past the classic limits, in small: an end record whose fields say "see the
// ZIP64 end record" or agree with it, and local headers whose sizes a ZIP64 field holds.
TEST_F(RestoreBackupTest, Zip64RecordsRestore)
{
    // Three kinds of entry share one archive: one without an added CRC, one with a CRC and ZIP64
    // sizes, and one with a CRC and classic sizes.
    LocalEntry large = WithCrc(RecordEntry(2, QStringLiteral("Sizes in ZIP64")));
    large.zip64Sizes = true;
    const std::vector<LocalEntry> entries = { RecordEntry(1), large, WithCrc(RecordEntry(3)) };
    const QByteArray allOnes = Zip64ArchiveOf(entries);
    const qsizetype end = allOnes.size() - kFromEndToEndRecord;
    const QByteArray classic = ArchiveOf(entries).right(kFromEndToEndRecord);
    QByteArray agreeing = allOnes;
    // The 12 bytes from offset 8 of the end record are the two counts, the directory's size and
    // its offset. They are taken from a classic archive of the same entries, so they repeat what
    // the ZIP64 record says.
    agreeing.replace(end + 8, 12, classic.mid(8, 12));

    for (const QByteArray& archive : { allOnes, agreeing }) {
        WriteFileBytes(backupPath(), archive);
        ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
        EXPECT_TRUE(prompt.shown().isEmpty());
        EXPECT_EQ(ReadFileBytes(recordPath(2)), large.data);
        EXPECT_EQ(list.count(), 3u);
        // Without this the second archive would find its own expenses already there and ask about
        // them.
        removeDataFolder();
    }
}

// Backups taken before the record header grew its magic hold the older, longer header.
TEST_F(RestoreBackupTest, OlderRecordsRestore)
{
    // The archive mixes an older record with a current one, so the header's form has to be
    // recognised for each entry separately.
    LocalEntry older = RecordEntry(1);
    older.data = Version1RecordBytes(1, 2009, 4, 30) + PatternBytes(500, 'v');
    WriteFileBytes(backupPath(), ArchiveOf({ older, RecordEntry(2) }));

    ASSERT_EQ(RestoreBackup(backupPath(), list), S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    ASSERT_EQ(collection.count(), 2u);
    ExpenseRecord* restored = nullptr;
    ASSERT_EQ(collection.FindRecordById(IdNumber(1), restored), S_OK);
    // The year is right only if the date is read from its place in the older header. The file
    // itself must stay byte for byte as archived and not be converted.
    EXPECT_EQ(restored->date.year, 2009);
    EXPECT_EQ(ReadFileBytes(recordPath(1)), older.data);
}

TEST_F(RestoreBackupTest, MissingArchiveOrEmptyPathFails)
{
    // The last path is an existing folder, which can't be read as an archive. Just failure is
    // checked and not a particular code, as the three go wrong for different reasons.
    for (const QString& path : { QString(), documentsFolder() + QStringLiteral("/none.fdx"), documentsFolder() }) {
        SCOPED_TRACE(path.toStdString());
        const qsizetype shown = prompt.shown().size();
        EXPECT_TRUE(FAILED(RestoreBackup(path, list)));
        ASSERT_EQ(prompt.shown().size(), shown + 1);
        expectFailureMessage(int(shown));
    }
}

} // namespace

} // namespace fdx::test
