/*
 * Covers expense records as files: how they are named, listed, created and deleted, and how the
 * in-memory collection and the sync flags follow. RecordPathFor ties the tests together, giving
 * the path for an id so that a test can inspect, replace or block the file behind it. Problems
 * surface in three ways, and the tests watch each: the returned HRESULT, lines on standard error,
 * and messages shown to the user, which RecordingPrompt collects.
 */
#include "core/ExpenseStore.h"

#include "core/ExpenseCollection.h"
#include "core/RecordFile.h"
#include "settings/SettingsStore.h"
#include "settings/SyncFlags.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFile>

namespace fdx {
namespace {

using test::MakeRecord;
using test::ReadFileBytes;
using test::RecordBytes;
using test::RecordingPrompt;
using test::WriteFileBytes;

class ExpenseStoreTest : public test::TempEnvironment {
protected:
    // The environment starts without a data folder, and tests that write files there directly,
    // without RecordPathFor, need it made first.
    void makeDataFolder() { ASSERT_TRUE(QDir().mkpath(dataFolder())); }
    void TearDown() override
    {
        SetLocalNowForTesting(std::nullopt);
        TempEnvironment::TearDown();
    }
};

TEST_F(ExpenseStoreTest, EnumerationTakesOnlyExactRecordNames)
{
    makeDataFolder();
    // The suffix must match in case and end the name, which rules out "{B}.XP2" and the leftover
    // of a killed write. A bare ".xp2" is passed over too and does not fail the listing.
    for (const char* name : { "{A}.xp2", "{B}.XP2", ".xp2", "readme.txt", ".{C}.xp2.Ab12Cd" })
        WriteFileBytes(dataFolder() + QLatin1Char('/') + QLatin1String(name), "x");
    QStringList paths;
    ASSERT_EQ(EnumerateRecordFiles(paths), S_OK);
    EXPECT_EQ(paths, QStringList { dataFolder() + QStringLiteral("/{A}.xp2") });
}

// Only regular files hold records; anything else named like one is skipped, each with a line
// on standard error naming it, and the load goes on with the records there are.
TEST_F(ExpenseStoreTest, NamesThatAreNoRegularFileAreSkippedAndNamed)
{
    for (std::uint32_t n : { 1u, 2u }) {
        ExpenseRecord record = MakeRecord(n);
        ASSERT_EQ(WriteExpenseRecord(record), S_OK);
    }
    const QString data = dataFolder() + QLatin1Char('/');
    QString second;
    ASSERT_EQ(RecordPathFor(test::IdNumber(2), second), S_OK);
    // Record 2 moves out of the data folder and is reached only through a link, which counts as a
    // regular file because its target is one.
    const QString kept = root() + QStringLiteral("/kept.xp2");
    ASSERT_TRUE(QFile::rename(second, kept));
    ASSERT_TRUE(QFile::link(kept, data + QStringLiteral("{LINKED}.xp2")));
    ASSERT_TRUE(QFile::link(root() + QStringLiteral("/gone.xp2"), data + QStringLiteral("{DANGLING}.xp2")));
    // A regular file of this name would fail the whole enumeration for its missing braces. As a
    // link to nothing it is skipped instead, so the check for a regular file has to come before
    // the check of the name.
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), data + QStringLiteral("note.xp2")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("{FOLDER}.xp2")));

    testing::internal::CaptureStderr();
    QStringList paths;
    const HRESULT listed = EnumerateRecordFiles(paths);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_EQ(listed, S_OK);
    QString first;
    ASSERT_EQ(RecordPathFor(test::IdNumber(1), first), S_OK);
    // The folder may list its files in any order, so the result is sorted before it is compared.
    paths.sort();
    EXPECT_EQ(paths, (QStringList { first, data + QStringLiteral("{LINKED}.xp2") }));
    const struct {
        const char* name;
        const char* reason;
    } skipped[] = { { "{DANGLING}.xp2", "it leads to no file" }, { "note.xp2", "it leads to no file" },
        { "{FOLDER}.xp2", "it is not a regular file" } };
    for (const auto& c : skipped) {
        const std::string line = "Skipping " + (data + QLatin1String(c.name)).toStdString() + ": " + c.reason + "\n";
        EXPECT_NE(messages.find(line), std::string::npos) << messages;
    }

    ExpenseCollection collection;
    testing::internal::CaptureStderr();
    const HRESULT loaded = collection.LoadAllRecords();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, S_OK);
    // Record 1 and the linked record 2; the skipped names neither add a record nor fail the load.
    EXPECT_EQ(collection.count(), 2u);

    // A link that leads round in a circle is there but cannot be read, even by root: it stays
    // listed, and reading it fails the load as any unreadable record file does.
    const QString loop = data + QStringLiteral("{LOOP}.xp2");
    ASSERT_TRUE(QFile::link(loop, loop));
    testing::internal::CaptureStderr();
    ASSERT_EQ(EnumerateRecordFiles(paths), S_OK);
    EXPECT_TRUE(paths.contains(loop));
    EXPECT_EQ(collection.LoadAllRecords(), E_FAIL);
    testing::internal::GetCapturedStderr();
}

TEST_F(ExpenseStoreTest, ARecordNameWithoutBracesFailsTheEnumeration)
{
    makeDataFolder();
    WriteFileBytes(dataFolder() + QStringLiteral("/{A}.xp2"), "x");
    WriteFileBytes(dataFolder() + QStringLiteral("/note.xp2"), "x");
    QStringList paths;
    EXPECT_EQ(EnumerateRecordFiles(paths), E_FAIL);
    // The well-formed "{A}.xp2" must not be handed out either: a failed listing gives no partial
    // result.
    EXPECT_TRUE(paths.isEmpty());
}

TEST_F(ExpenseStoreTest, AMissingDataFolderIsEmptyAndMadeWhenARecordPathIsFormed)
{
    QStringList paths;
    ASSERT_EQ(EnumerateRecordFiles(paths), S_OK);
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_FALSE(QDir(dataFolder()).exists());

    QString path;
    // The number fills the first group of the id as eight hexadecimal digits, and the other groups
    // are fixed. Forming the path is what creates the folder; the listing above must not.
    ASSERT_EQ(RecordPathFor(test::IdNumber(0xABCDEF01), path), S_OK);
    EXPECT_EQ(path, dataFolder() + QStringLiteral("/{ABCDEF01-1234-5678-A0A1-A2A3A4A5A6A7}.xp2"));
    EXPECT_TRUE(QDir(dataFolder()).exists());
}

TEST_F(ExpenseStoreTest, ANewRecordIsToBeDecidedDatedTodayAndZero)
{
    // The fourth value, 22, is the day of the month, as the expected record below shows.
    SetLocalNowForTesting(SystemTime { 2026, 12, 2, 22, 15, 30, 5, 7 });
    ExpenseId id;
    ASSERT_EQ(CreateExpenseRecord(id), S_OK);
    QString path;
    ASSERT_EQ(RecordPathFor(id, path), S_OK);
    const QByteArray file = ReadFileBytes(path);
    ASSERT_EQ(file.size(), 872);

    ExpenseRecord expected = MakeRecord(0, QStringLiteral("[T.B.D.]"), 2026, 12, 22);
    // The id is made during creation and cannot be known beforehand, so it is copied over; after
    // that all 872 bytes have to match.
    expected.id = id;
    EXPECT_EQ(file, RecordBytes(expected));
}

TEST_F(ExpenseStoreTest, DeletingRemovesTheFileTheFlagAndTheRecord)
{
    RecordingPrompt prompt;
    ExpenseCollection collection;
    ExpenseRecord record = MakeRecord(1);
    ASSERT_EQ(WriteExpenseRecord(record), S_OK);
    ASSERT_EQ(collection.AppendRecordCopy(record), S_OK);
    // The expense now exists in all three places that the delete has to clear: file, collection
    // and flag.
    ASSERT_EQ(SetSyncFlag(record.id), S_OK);

    ASSERT_EQ(DeleteExpense(collection, record.id), S_OK);
    EXPECT_EQ(collection.count(), 0u);
    QString path;
    ASSERT_EQ(RecordPathFor(record.id, path), S_OK);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(ClearSyncFlag(record.id), E_FAIL) << "the flag is already gone";
    EXPECT_TRUE(prompt.shown().isEmpty());

    EXPECT_EQ(DeleteExpense(collection, record.id), E_FAIL) << "no longer in the collection";
}

TEST_F(ExpenseStoreTest, DeletingAnExpenseWhoseFileIsGoneSaysNothing)
{
    RecordingPrompt prompt;
    ExpenseCollection collection;
    // The record is only in memory and no file was written, so the delete finds nothing on disk
    // and must treat that as done.
    ASSERT_EQ(collection.AppendRecordCopy(MakeRecord(2)), S_OK);
    ASSERT_EQ(DeleteExpense(collection, test::IdNumber(2)), S_OK);
    EXPECT_EQ(collection.count(), 0u);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(ExpenseStoreTest, AFileThatCannotBeDeletedIsReported)
{
    RecordingPrompt prompt;
    ExpenseCollection collection;
    ASSERT_EQ(collection.AppendRecordCopy(MakeRecord(3)), S_OK);
    QString path;
    ASSERT_EQ(RecordPathFor(test::IdNumber(3), path), S_OK);
    // A folder where the file should be opens for reading but cannot be unlinked.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));

    // The call succeeds although the file stays: the expense leaves the collection anyway, and the
    // user learns of the failure from the message.
    ASSERT_EQ(DeleteExpense(collection, test::IdNumber(3)), S_OK);
    EXPECT_EQ(collection.count(), 0u);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text,
        QStringLiteral("Unable to delete expense from cache.  Expense may re-appear when application is next started."));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
}

TEST_F(ExpenseStoreTest, ADeepProgramFolderFailsRecordPathsAtTheLimit)
{
    // The program folder is <data home>/fendrix-expense; "/Data/" and a 42-character record
    // name must stay below 259 characters.
    auto dataHomeOfLength = [&](int programFolderLength) {
        const QString base = root() + QStringLiteral("/d");
        // The padding goes into one folder name, which stays under the usual 255-byte limit for a
        // name, so only the length of the whole path can cause a failure.
        const int padding = programFolderLength - int(QStringLiteral("/fendrix-expense").size()) - int(base.size());
        return base + QString(padding, QLatin1Char('x'));
    };
    // 210 + 6 + 42 = 258 characters is the longest path that fits, and 211 gives 259, which fails.
    // At 259 and 260 the program folder alone is already at or past the limit.
    const struct {
        int programFolderLength;
        bool fits;
    } cases[] = { { 210, true }, { 211, false }, { 259, false }, { 260, false } };
    for (const auto& c : cases) {
        // Each length names a different folder, so no case finds files left by another.
        setDataHome(dataHomeOfLength(c.programFolderLength));
        ExpenseRecord record = MakeRecord(4);
        ExpenseId id;
        EXPECT_EQ(SUCCEEDED(CreateExpenseRecord(id)), c.fits) << c.programFolderLength;
        EXPECT_EQ(SUCCEEDED(WriteExpenseRecord(record)), c.fits) << c.programFolderLength;
    }
}

} // namespace
} // namespace fdx
