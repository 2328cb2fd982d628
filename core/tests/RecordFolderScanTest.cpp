/*
 * Changes record files after they have been loaded and checks what RescanRecordFiles then does to
 * the collection and to the list that points into it. load() writes the records, reads them in and
 * builds the list. A test then edits, removes, renames or copies files and calls rescan(), which
 * returns the counts and leaves the result code in m_rescanned and the text sent to stderr in
 * m_messages. A rescan compares the folder with what earlier reads found, so the order of file
 * changes and rescans within a test is part of what it checks.
 */
#include "core/RecordFolderScan.h"

#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "platform/AtomicFile.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace fdx {
namespace {

using test::IdNumber;
using test::MakeRecord;
using test::RecordBytes;

// A data folder read at start, then changed behind the collection's back as another program
// would, and rescanned.
class RecordFolderScanTest : public test::TempEnvironment {
protected:
    void TearDown() override
    {
        // The fixed date is shared by the whole process, so it is dropped here; otherwise the date
        // filter of later tests would go by it.
        SetLocalNowForTesting(std::nullopt);
        TempEnvironment::TearDown();
    }

    static QString pathOf(std::uint32_t n)
    {
        QString path;
        EXPECT_EQ(RecordPathFor(IdNumber(n), path), S_OK);
        return path;
    }

    // As fendrix-cli writes: through the record writer, into a new file renamed over the old.
    static void writeOutside(ExpenseRecord record) { ASSERT_EQ(WriteExpenseRecord(record), S_OK); }

    // The list is rebuilt after the load because its entries are pointers to records that the
    // collection holds.
    void load(std::initializer_list<ExpenseRecord> records)
    {
        for (const ExpenseRecord& record : records)
            writeOutside(record);
        ASSERT_EQ(m_collection.LoadAllRecords(), S_OK);
        ASSERT_EQ(m_list.RebuildList(), S_OK);
    }

    // Stderr is captured around the one call, so m_messages holds what this rescan said and
    // nothing from earlier ones. A null leaveAlone holds no expense back.
    RescanResult rescan(const ExpenseId* leaveAlone = nullptr)
    {
        RescanResult result;
        testing::internal::CaptureStderr();
        m_rescanned = RescanRecordFiles(m_list, leaveAlone, result);
        m_messages = testing::internal::GetCapturedStderr();
        return result;
    }

    QStringList vendors() const
    {
        QStringList names;
        for (const ExpenseRecord* record : m_list.entries())
            names.append(RecordText(record->vendor));
        return names;
    }

    // Gives the collection's own record and not a copy, so a test can compare addresses and see
    // later changes through the pointer. An unknown id gives null.
    const ExpenseRecord* find(std::uint32_t n) const
    {
        ExpenseRecord* record = nullptr;
        return SUCCEEDED(m_collection.FindRecordById(IdNumber(n), record)) ? record : nullptr;
    }

    // Declared before m_list, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the list does not outlive its collection.
    ExpenseCollection m_collection;
    ExpenseList m_list { m_collection };
    // Starts as a failure, so a test that forgets to rescan cannot pass its check for S_OK.
    HRESULT m_rescanned = E_FAIL;
    std::string m_messages;
};

TEST_F(RecordFolderScanTest, NothingChangesWhenTheFilesAreAsTheyWereRead)
{
    load({ MakeRecord(1, QStringLiteral("Apple")), MakeRecord(2, QStringLiteral("Kiwi")) });
    // The second pass shows that a rescan leaves nothing behind that the next one would take for a
    // change.
    for (int pass = 0; pass < 2; ++pass) {
        const RescanResult result = rescan();
        EXPECT_EQ(m_rescanned, S_OK);
        EXPECT_EQ(result.added + result.changed + result.removed, 0u);
        EXPECT_FALSE(result.listChanged);
        EXPECT_TRUE(m_messages.empty()) << m_messages;
    }
}

// The program writes what it holds, so a rescan after its own writes, its own new expense and
// its own deletion finds nothing to do.
TEST_F(RecordFolderScanTest, TheProgramsOwnWritesChangeNothing)
{
    load({ MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5), MakeRecord(2, QStringLiteral("Kiwi")) });
    ExpenseRecord* apple = nullptr;
    ASSERT_EQ(m_collection.FindRecordById(IdNumber(1), apple), S_OK);
    // The held record is edited first and then written, so memory and file agree although the file
    // is newer than the one loaded.
    SetRecordText(apple->vendor, QStringLiteral("Apricot"));
    apple->amountWhole = 9;
    ASSERT_EQ(WriteExpenseRecord(*apple), S_OK);
    ExpenseId made;
    ASSERT_EQ(CreateExpenseRecord(made), S_OK);
    ExpenseRecord stored = ZeroedRecord();
    QString madePath;
    ASSERT_EQ(RecordPathFor(made, madePath), S_OK);
    ASSERT_EQ(ReadExpenseRecord(madePath, stored), S_OK);
    // The new expense is read back from its file and put into the collection, so the rescan finds
    // a file whose expense is already held.
    ASSERT_EQ(m_collection.AppendRecordCopy(stored), S_OK);
    // The list entry goes before the expense is deleted, because the list would otherwise keep a
    // pointer to a record that is gone.
    ASSERT_EQ(m_list.RemoveListEntry(static_cast<std::uint32_t>(vendors().indexOf(QStringLiteral("Kiwi")))), S_OK);
    ASSERT_EQ(DeleteExpense(m_collection, IdNumber(2)), S_OK);

    const RescanResult result = rescan();
    EXPECT_EQ(m_rescanned, S_OK);
    EXPECT_EQ(result.added + result.changed + result.removed, 0u);
    EXPECT_FALSE(result.listChanged);
    EXPECT_EQ(m_collection.count(), 2u);
    // The new expense was added to the collection but not to the list. The rescan leaves it so:
    // two records are held and one is listed.
    EXPECT_EQ(vendors(), QStringList { "Apricot" });
}

TEST_F(RecordFolderScanTest, NewChangedAndRemovedFilesReachTheCollectionAndTheSortedList)
{
    load({ MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5), MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 2, 6),
        MakeRecord(3, QStringLiteral("Mango"), 2026, 12, 3, 7) });
    m_list.sortCriterion = kSortByAmount;
    ASSERT_EQ(m_list.SortList(), S_OK);
    // Kept over the rescan to show that a change is written into the record in place, since list
    // entries and other holders keep its address.
    const ExpenseRecord* apple = find(1);

    writeOutside(MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 50));
    ASSERT_TRUE(QFile::remove(pathOf(2)));
    writeOutside(MakeRecord(4, QStringLiteral("Zucchini"), 2026, 12, 4, 8));
    // One rescan meets all three kinds of change. Amounts 50, 8 and 7 are left, and that is the
    // order expected below.
    const RescanResult result = rescan();

    EXPECT_EQ(m_rescanned, S_OK);
    EXPECT_EQ(result.added, 1u);
    EXPECT_EQ(result.changed, 1u);
    EXPECT_EQ(result.removed, 1u);
    EXPECT_TRUE(result.listChanged);
    // Largest first; the changed record is the same one, so the list still points at it.
    EXPECT_EQ(vendors(), (QStringList { "Apple", "Zucchini", "Mango" }));
    EXPECT_EQ(find(1), apple);
    EXPECT_EQ(apple->amountWhole, 50);
    EXPECT_EQ(find(2), nullptr);
    EXPECT_EQ(m_collection.count(), 3u);
    EXPECT_TRUE(m_messages.empty()) << m_messages;
}

// A plain copy over the file keeps its inode, and a quick second write may keep its size and
// times as well; neither hides the change.
TEST_F(RecordFolderScanTest, ARewriteInPlaceIsSeenEvenWithTheSameSizeAndTime)
{
    load({ MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5) });
    struct stat before { };
    ASSERT_EQ(::stat(QFile::encodeName(pathOf(1)).constData(), &before), 0);
    test::WriteFileBytes(pathOf(1), RecordBytes(MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 6)));
    // Puts the old access and modification times back, and the size is the same because just the
    // amount differs, 6 for 5. A scan that went by size and modification time alone would miss
    // this. The inode's change time cannot be set back this way.
    const timespec times[2] = { before.st_atim, before.st_mtim };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pathOf(1)).constData(), times, 0), 0);

    const RescanResult result = rescan();
    EXPECT_EQ(result.changed, 1u);
    EXPECT_EQ(find(1)->amountWhole, 6);
}

TEST_F(RecordFolderScanTest, TheDateFilterDecidesWhatIsListedAndAHiddenExpenseStaysHidden)
{
    SetLocalNowForTesting(SystemTime { 2026, 12, 2, 22, 9, 0, 0, 0 });
    load({ MakeRecord(1, QStringLiteral("December"), 2026, 12, 1), MakeRecord(2, QStringLiteral("November"), 2026, 11, 1),
        MakeRecord(3, QStringLiteral("Leaving"), 2026, 12, 2), MakeRecord(4, QStringLiteral("Hidden"), 2026, 12, 3) });
    m_list.filterCriterion = kFilterThisMonth;
    // load() built the list before the filter was set, so it is built again to take in the
    // December expenses alone.
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    // Takes the expense out of the list alone; the collection still holds it, and the rescan has
    // to keep the two apart.
    ASSERT_EQ(m_list.RemoveListEntry(static_cast<std::uint32_t>(vendors().indexOf(QStringLiteral("Hidden")))), S_OK);

    // By the fixed date the month is December 2026. November moves into it, Leaving moves out to
    // October, Hidden stays inside it, Old has the right month in the wrong year, and New belongs
    // to it.
    writeOutside(MakeRecord(2, QStringLiteral("November"), 2026, 12, 5));
    writeOutside(MakeRecord(3, QStringLiteral("Leaving"), 2026, 10, 2));
    writeOutside(MakeRecord(4, QStringLiteral("Hidden"), 2026, 12, 4, 99));
    writeOutside(MakeRecord(5, QStringLiteral("Old"), 2025, 12, 1));
    writeOutside(MakeRecord(6, QStringLiteral("New"), 2026, 12, 6));
    const RescanResult result = rescan();

    // The counts cover the collection and not the list: Old is added though it is not shown, and
    // Hidden is changed though it stays out.
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(result.changed, 3u);
    EXPECT_TRUE(result.listChanged);
    // Newest first: 6, 5 and 1 December.
    EXPECT_EQ(vendors(), (QStringList { "New", "November", "December" }));
    // Both are held, with what their files say now.
    EXPECT_EQ(find(4)->amountWhole, 99);
    EXPECT_NE(find(5), nullptr);
}

TEST_F(RecordFolderScanTest, AFileThatCannotBeReadKeepsTheExpenseUntilItIsGone)
{
    load({ MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 2, 5), MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 1) });
    // These bytes do not start with the magic, so the file counts as version 1, and 100 bytes are
    // far short of that header.
    test::WriteFileBytes(pathOf(1), QByteArray(100, 'd'));
    test::WriteFileBytes(pathOf(3), QByteArray(10, 'd'));
    RescanResult result = rescan();
    EXPECT_EQ(m_rescanned, S_OK);
    // The damaged file of a known expense changes nothing, and the damaged file of an unknown one
    // adds nothing.
    EXPECT_EQ(result.added + result.changed + result.removed, 0u);
    EXPECT_EQ(vendors(), (QStringList { "Apple", "Kiwi" }));
    EXPECT_EQ(find(1)->amountWhole, 5);
    for (const std::uint32_t n : { 1u, 3u })
        EXPECT_NE(
            m_messages.find("Skipping record file " + pathOf(n).toStdString() + ": it ends inside its header"), std::string::npos)
            << m_messages;
    rescan();
    EXPECT_TRUE(m_messages.empty()) << "each version is named once: " << m_messages;

    // Only now is the expense dropped: a file that is gone counts as a deletion, while one that
    // cannot be read does not.
    ASSERT_TRUE(QFile::remove(pathOf(1)));
    result = rescan();
    EXPECT_EQ(result.removed, 1u);
    EXPECT_EQ(vendors(), QStringList { "Kiwi" });
    // The unreadable third file is still there, but it has been named once and has not changed
    // since.
    EXPECT_TRUE(m_messages.empty()) << m_messages;
}

// A file renamed keeps its expense. A second file with the same expense is passed over while
// the first holds it, and holds it once the first is gone.
TEST_F(RecordFolderScanTest, TheExpenseFollowsItsFileAndIsReadFromOneFileOnly)
{
    load({ MakeRecord(1, QStringLiteral("Apple")) });
    const QString renamed = dataFolder() + QStringLiteral("/{renamed}.xp2");
    // The expense is known by the id inside the file, so the new name counts neither as a removal
    // nor as an addition.
    ASSERT_TRUE(QFile::rename(pathOf(1), renamed));
    RescanResult result = rescan();
    EXPECT_EQ(result.added + result.changed + result.removed, 0u);
    EXPECT_EQ(vendors(), QStringList { "Apple" });

    const QString copy = dataFolder() + QStringLiteral("/{copy}.xp2");
    // Written as raw bytes, because WriteExpenseRecord picks the path from the id and could not
    // make a second file for the same expense.
    test::WriteFileBytes(copy, RecordBytes(MakeRecord(1, QStringLiteral("Copy"))));
    result = rescan();
    EXPECT_EQ(result.added + result.changed + result.removed, 0u);
    EXPECT_EQ(vendors(), QStringList { "Apple" });
    EXPECT_NE(m_messages.find("Skipping record file " + copy.toStdString()), std::string::npos) << m_messages;

    ASSERT_TRUE(QFile::remove(renamed));
    result = rescan();
    // The copy, passed over until now, takes the expense over. This counts as one change, not as a
    // removal and an addition, and the vendor now comes from the copy.
    EXPECT_EQ(result.changed, 1u);
    EXPECT_EQ(vendors(), QStringList { "Copy" });

    ASSERT_TRUE(QFile::remove(copy));
    result = rescan();
    EXPECT_EQ(result.removed, 1u);
    EXPECT_EQ(m_collection.count(), 0u);
}

TEST_F(RecordFolderScanTest, TheExpenseLeftAloneKeepsItsVersionUntilALaterRescan)
{
    load({ MakeRecord(1, QStringLiteral("Open"), 2026, 12, 1, 5), MakeRecord(2, QStringLiteral("Other"), 2026, 12, 2, 6) });
    writeOutside(MakeRecord(1, QStringLiteral("Open"), 2026, 12, 1, 50));
    writeOutside(MakeRecord(2, QStringLiteral("Other"), 2026, 12, 2, 60));
    const ExpenseId open = IdNumber(1);
    RescanResult result = rescan(&open);
    // Says that a change was held back. It is not counted, so the other expense's change is the
    // only one in the result.
    EXPECT_TRUE(result.leftAlone);
    EXPECT_EQ(result.changed, 1u);
    EXPECT_EQ(find(1)->amountWhole, 5);
    EXPECT_EQ(find(2)->amountWhole, 60);

    // The version held back was not noted as read, so a rescan without the exception still finds
    // it and brings in the 50.
    result = rescan();
    EXPECT_FALSE(result.leftAlone);
    EXPECT_EQ(result.changed, 1u);
    EXPECT_EQ(find(1)->amountWhole, 50);

    // A removal is held back in the same way: the record stays until a rescan that does not leave
    // it alone.
    ASSERT_TRUE(QFile::remove(pathOf(1)));
    result = rescan(&open);
    EXPECT_TRUE(result.leftAlone);
    EXPECT_NE(find(1), nullptr);
    result = rescan();
    EXPECT_EQ(result.removed, 1u);
    EXPECT_EQ(find(1), nullptr);
}

TEST_F(RecordFolderScanTest, AMissingDataFolderHoldsNoExpenseAndOneThatCannotBeOpenedChangesNothing)
{
    load({ MakeRecord(1, QStringLiteral("Apple")), MakeRecord(2, QStringLiteral("Kiwi")) });
    const QString moved = root() + QStringLiteral("/moved");
    ASSERT_TRUE(QDir().rename(dataFolder(), moved));
    // A plain file in the folder's place makes opening it as a folder fail. This tells nothing
    // about the expenses, so the rescan returns an error and both stay.
    test::WriteFileBytes(dataFolder(), "not a folder");
    RescanResult result = rescan();
    EXPECT_LT(m_rescanned, 0);
    EXPECT_EQ(m_collection.count(), 2u);
    EXPECT_EQ(m_list.count(), 2u);

    // With nothing at the path the folder is missing and not unreadable. It counts as empty, so
    // the rescan succeeds and removes both expenses.
    ASSERT_TRUE(QFile::remove(dataFolder()));
    result = rescan();
    EXPECT_EQ(m_rescanned, S_OK);
    EXPECT_EQ(result.removed, 2u);
    EXPECT_EQ(m_list.count(), 0u);
    EXPECT_EQ(m_collection.count(), 0u);
}

// The names of writes under way (ours, or a sync tool's) are no record files.
TEST_F(RecordFolderScanTest, TemporaryFilesAreNoExpenses)
{
    load({});
    // No record was written, so the folder may not exist yet and is made here for the files below.
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QString guid = GuidToRegistryForm(IdNumber(1));
    // The three names differ in shape: a dot in front with a suffix after .xp2, a dot in front
    // ending in .tmp, and no dot but a .part ending. Each file holds a whole valid record, so
    // nothing but its name can keep it out.
    for (const QString& name : { "." + guid + ".xp2.Ab12Cd", ".syncthing." + guid + ".xp2.tmp", guid + ".xp2.part" })
        test::WriteFileBytes(dataFolder() + "/" + name, RecordBytes(MakeRecord(1)));
    const RescanResult result = rescan();
    EXPECT_EQ(m_rescanned, S_OK);
    EXPECT_EQ(result.added, 0u);
    EXPECT_EQ(m_collection.count(), 0u);
}

} // namespace
} // namespace fdx
