#include "core/ExpenseStore.h"

#include "core/ExpenseCollection.h"
#include "tests/fixtures/RecordBuilders.h"
#include "core/RecordFile.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "settings/SettingsStore.h"
#include "settings/SyncFlags.h"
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
    for (const char* name : {"{A}.xp2", "{B}.XP2", ".xp2", "readme.txt", ".{C}.xp2.Ab12Cd"})
        WriteFileBytes(dataFolder() + QLatin1Char('/') + QLatin1String(name), "x");
    QStringList paths;
    ASSERT_EQ(EnumerateRecordFiles(paths), S_OK);
    EXPECT_EQ(paths, QStringList{dataFolder() + QStringLiteral("/{A}.xp2")});
}

TEST_F(ExpenseStoreTest, ARecordNameWithoutBracesFailsTheEnumeration)
{
    makeDataFolder();
    WriteFileBytes(dataFolder() + QStringLiteral("/{A}.xp2"), "x");
    WriteFileBytes(dataFolder() + QStringLiteral("/note.xp2"), "x");
    QStringList paths;
    EXPECT_EQ(EnumerateRecordFiles(paths), E_FAIL);
    EXPECT_TRUE(paths.isEmpty());
}

TEST_F(ExpenseStoreTest, AMissingDataFolderIsEmptyAndMadeWhenARecordPathIsFormed)
{
    QStringList paths;
    ASSERT_EQ(EnumerateRecordFiles(paths), S_OK);
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_FALSE(QDir(dataFolder()).exists());

    QString path;
    ASSERT_EQ(RecordPathFor(test::IdNumber(0xABCDEF01), path), S_OK);
    EXPECT_EQ(path, dataFolder() + QStringLiteral("/{ABCDEF01-1234-5678-A0A1-A2A3A4A5A6A7}.xp2"));
    EXPECT_TRUE(QDir(dataFolder()).exists());
}

TEST_F(ExpenseStoreTest, ANewRecordIsToBeDecidedDatedTodayAndZero)
{
    SetLocalNowForTesting(SystemTime{2026, 12, 2, 22, 15, 30, 5, 7});
    ExpenseId id;
    ASSERT_EQ(CreateExpenseRecord(id), S_OK);
    QString path;
    ASSERT_EQ(RecordPathFor(id, path), S_OK);
    const QByteArray file = ReadFileBytes(path);
    ASSERT_EQ(file.size(), 872);

    ExpenseRecord expected = MakeRecord(0, QStringLiteral("[T.B.D.]"), 2026, 12, 22);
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
        const int padding = programFolderLength - int(QStringLiteral("/fendrix-expense").size()) - int(base.size());
        return base + QString(padding, QLatin1Char('x'));
    };
    const struct {
        int programFolderLength;
        bool fits;
    } cases[] = {{210, true}, {211, false}, {259, false}, {260, false}};
    for (const auto& c : cases) {
        setDataHome(dataHomeOfLength(c.programFolderLength));
        ExpenseRecord record = MakeRecord(4);
        ExpenseId id;
        EXPECT_EQ(SUCCEEDED(CreateExpenseRecord(id)), c.fits) << c.programFolderLength;
        EXPECT_EQ(SUCCEEDED(WriteExpenseRecord(record)), c.fits) << c.programFolderLength;
    }
}

} // namespace
} // namespace fdx
