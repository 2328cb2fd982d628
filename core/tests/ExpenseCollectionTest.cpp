#include "core/ExpenseCollection.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstring>

namespace fdx {
namespace {

using test::IdNumber;
using test::MakeRecord;
using test::RecordBytes;

class ExpenseCollectionTest : public test::TempEnvironment {
protected:
    // Record n's file, written as it stands, without the flush of a real save.
    QString writeRecordFile(std::uint32_t n, const QByteArray& bytes)
    {
        QString path;
        EXPECT_EQ(RecordPathFor(IdNumber(n), path), S_OK);
        test::WriteFileBytes(path, bytes);
        return path;
    }

    ExpenseCollection collection;
};

// A large folder is read by several threads: the collection must still hold every record in
// the order the folder lists its files, skip the files cut short inside their header where
// they stand, and remember each file with the stamp of the file it read.
TEST_F(ExpenseCollectionTest, LoadKeepsTheFolderOrderAtEverySize)
{
    for (const std::uint32_t files : { 5u, 2048u, 9000u }) {
        SCOPED_TRACE(files);
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        QHash<QString, std::uint32_t> numberOf;
        for (std::uint32_t n = 1; n <= files; ++n) {
            const ExpenseRecord record = MakeRecord(n, QStringLiteral("Vendor %1").arg(n));
            // Every 7th file is cut short.
            const QByteArray bytes = n % 7 == 3 ? RecordBytes(record).left(500) : RecordBytes(record);
            numberOf.insert(writeRecordFile(n, bytes), n);
        }
        QStringList listed;
        ASSERT_EQ(EnumerateRecordFiles(listed), S_OK);
        ASSERT_EQ(collection.LoadAllRecords(), S_OK);
        std::uint32_t index = 0;
        for (const QString& path : std::as_const(listed)) {
            const std::uint32_t n = numberOf.value(path);
            const LoadedRecordFile file = collection.recordFiles().value(path);
            RecordFileStamp stamp;
            ASSERT_EQ(StampRecordFile(path, stamp), S_OK);
            ASSERT_TRUE(file.stamp.sameFileAs(stamp)) << path.toStdString();
            if (n % 7 == 3) {
                ASSERT_TRUE(file.unreadable);
                continue;
            }
            ASSERT_TRUE(file.holdsRecord);
            const ExpenseRecord* record = collection.RecordAtIndex(index++);
            ASSERT_NE(record, nullptr);
            ASSERT_EQ(RecordBytes(*record), RecordBytes(MakeRecord(n, QStringLiteral("Vendor %1").arg(n)))) << n;
        }
        EXPECT_EQ(collection.count(), index);
        EXPECT_EQ(collection.recordFiles().size(), static_cast<qsizetype>(files));
    }
}

// A load that keeps no stamps (a process that never rescans) must still hold the same records
// in the same order, threads and skipped files included, and remember no file.
TEST_F(ExpenseCollectionTest, LoadWithoutStampsHoldsTheSameRecords)
{
    for (std::uint32_t n = 1; n <= 3000; ++n) {
        const ExpenseRecord record = MakeRecord(n, QStringLiteral("Vendor %1").arg(n));
        writeRecordFile(n, n % 7 == 3 ? RecordBytes(record).left(500) : RecordBytes(record));
    }
    ASSERT_EQ(collection.LoadAllRecords(), S_OK);
    ExpenseCollection unstamped;
    ASSERT_EQ(unstamped.LoadAllRecords(RecordFileMemory::None), S_OK);
    ASSERT_EQ(unstamped.count(), collection.count());
    for (std::uint32_t i = 0; i < collection.count(); ++i)
        ASSERT_EQ(RecordBytes(*unstamped.RecordAtIndex(i)), RecordBytes(*collection.RecordAtIndex(i))) << i;
    EXPECT_TRUE(unstamped.recordFiles().isEmpty());
}

// A name that fails the listing fails the load even while the files listed before it are
// being read by other threads; nothing half-read is kept.
TEST_F(ExpenseCollectionTest, ANameThatFailsTheListingFailsALargeLoad)
{
    for (std::uint32_t n = 1; n <= 5000; ++n)
        writeRecordFile(n, RecordBytes(MakeRecord(n)));
    test::WriteFileBytes(dataFolder() + QStringLiteral("/note.xp2"), "x");
    EXPECT_EQ(collection.LoadAllRecords(), E_FAIL);
    EXPECT_EQ(collection.count(), 0u);
}

// Loaded records share blocks and appended ones have their own: removing either kind
// leaves every other record where it was.
TEST_F(ExpenseCollectionTest, RemovingLoadedAndAppendedRecordsKeepsTheOthersInPlace)
{
    for (std::uint32_t n = 1; n <= 3; ++n)
        writeRecordFile(n, RecordBytes(MakeRecord(n)));
    ASSERT_EQ(collection.LoadAllRecords(), S_OK);
    ASSERT_EQ(collection.AppendRecordCopy(MakeRecord(4)), S_OK);
    ASSERT_EQ(collection.AppendRecordCopy(MakeRecord(5)), S_OK);
    ExpenseRecord* kept[2] = {};
    ASSERT_EQ(collection.FindRecordById(IdNumber(3), kept[0]), S_OK);
    ASSERT_EQ(collection.FindRecordById(IdNumber(5), kept[1]), S_OK);

    ASSERT_EQ(collection.RemoveRecordById(IdNumber(2)), S_OK);
    ASSERT_EQ(collection.RemoveRecordById(IdNumber(4)), S_OK);
    EXPECT_EQ(collection.RemoveRecordById(IdNumber(4)), E_FAIL);
    EXPECT_EQ(collection.count(), 3u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        ExpenseRecord* found = nullptr;
        ASSERT_EQ(collection.FindRecordById(kept[i]->id, found), S_OK);
        EXPECT_EQ(found, kept[i]);
    }
    const ExpenseId last = IdNumber(5);
    EXPECT_EQ(std::memcmp(&collection.RecordAtIndex(2)->id, &last, sizeof last), 0);
    ExpenseRecord* gone = nullptr;
    EXPECT_EQ(collection.FindRecordById(IdNumber(2), gone), E_FAIL);
}

// The data folder is read once for a load; the leftovers of killed writes must still go from
// it and from Temp, whether the data folder holds records beside them or nothing else.
TEST_F(ExpenseCollectionTest, LoadRemovesLeftoversOfKilledWrites)
{
    const QString tempFolder = programFolder() + QStringLiteral("/Temp");
    ASSERT_TRUE(QDir().mkpath(tempFolder));
    for (const bool withRecords : { true, false }) {
        SCOPED_TRACE(withRecords);
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        if (withRecords) {
            for (std::uint32_t n = 1; n <= 3; ++n)
                writeRecordFile(n, RecordBytes(MakeRecord(n)));
        }
        QString record;
        ASSERT_EQ(RecordPathFor(IdNumber(1), record), S_OK);
        const QString inData = dataFolder() + QStringLiteral("/.") + QFileInfo(record).fileName() + QStringLiteral(".Ab12Cd");
        const QString inTemp = tempFolder + QStringLiteral("/.TMP1.jpg.Xy34Zw");
        test::WriteFileBytes(inData, "partial");
        test::WriteFileBytes(inTemp, "partial");

        ASSERT_EQ(collection.LoadAllRecords(RecordFileMemory::None), S_OK);
        EXPECT_EQ(collection.count(), withRecords ? 3u : 0u);
        EXPECT_FALSE(QFileInfo::exists(inData));
        EXPECT_FALSE(QFileInfo::exists(inTemp));
    }
}

} // namespace
} // namespace fdx
