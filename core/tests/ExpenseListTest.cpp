/*
 * Exercises the filtered, sorted view that ExpenseList keeps over the records of an
 * ExpenseCollection. RebuildList takes the records from the collection again under the current
 * filter and sort settings, SortList only reorders what is listed, and AppendEntry and
 * RemoveListEntry change the view without touching the collection. Totals and month sums are taken
 * over the listed entries. The date filters depend on the local time, so those tests pin it first.
 * The last tests go through real files to see what a load accepts, skips, reports and cleans up.
 */
#include "core/ExpenseList.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

namespace fdx {
namespace {

using test::MakeRecord;

class ExpenseListTest : public test::TempEnvironment {
protected:
    void TearDown() override
    {
        // The pinned time is not a member of the fixture, so without this reset it would carry
        // over into the next test run in the same process.
        SetLocalNowForTesting(std::nullopt);
        TempEnvironment::TearDown();
    }

    // A failing ASSERT returns from this helper only; the calling test is marked as failed but
    // runs on.
    void add(const ExpenseRecord& record) { ASSERT_EQ(m_collection.AppendRecordCopy(record), S_OK); }

    QStringList vendors() const
    {
        QStringList names;
        for (const ExpenseRecord* record : m_list.entries())
            names.append(RecordText(record->vendor));
        return names;
    }

    // The list is constructed from the collection, so the collection has to be declared first:
    // members are built in declaration order and destroyed in reverse.
    ExpenseCollection m_collection;
    ExpenseList m_list { m_collection };
};

TEST_F(ExpenseListTest, SortDirections)
{
    add(MakeRecord(1, QStringLiteral("apple"), 2026, 5, 1, 1, 50));
    add(MakeRecord(2, QStringLiteral("Banana"), 2026, 5, 3, 2, 0));
    add(MakeRecord(3, QStringLiteral("_under"), 2025, 12, 31, 1, 75));
    // For dates and amounts, ascending means newest and largest first: 3 May, 1 May, then last
    // December, and 2.00, 1.75, 1.50. Only merchants run from low to high. There "_under" leads
    // because names are compared in lower case, where '_' (0x5F) sorts before 'a' (0x61); in upper
    // case it would follow 'A' (0x41).
    const struct {
        std::uint32_t criterion;
        bool ascending;
        QStringList order;
    } cases[] = {
        { kSortByMerchant, true, { "_under", "apple", "Banana" } },
        { kSortByMerchant, false, { "Banana", "apple", "_under" } },
        { kSortByDate, true, { "Banana", "apple", "_under" } },
        { kSortByDate, false, { "_under", "apple", "Banana" } },
        { kSortByAmount, true, { "Banana", "_under", "apple" } },
        { kSortByAmount, false, { "apple", "_under", "Banana" } },
    };
    for (const auto& c : cases) {
        m_list.sortCriterion = c.criterion;
        m_list.ascending = c.ascending;
        ASSERT_EQ(m_list.RebuildList(), S_OK);
        EXPECT_EQ(vendors(), c.order) << "criterion " << c.criterion << " ascending " << c.ascending;
    }
    m_list.sortCriterion = 4;
    EXPECT_EQ(m_list.SortList(), E_FAIL);
    // The sort criterion is made valid again so that the failure below can come only from the
    // filter.
    m_list.sortCriterion = kSortByDate;
    m_list.filterCriterion = 7;
    EXPECT_EQ(m_list.RebuildList(), E_INVALIDARG);
}

TEST_F(ExpenseListTest, MerchantsCompareLoweredUpToTheirTerminator)
{
    add(MakeRecord(1, QString::fromUtf16(u"\u00E9clair")));
    add(MakeRecord(2, QString::fromUtf16(u"\u00C9a")));
    add(MakeRecord(3, QStringLiteral("Zed")));
    add(MakeRecord(4, QString::fromUtf16(u"\u00E1bc")));
    add(MakeRecord(5, QStringLiteral("abd")));
    ExpenseRecord garbage = MakeRecord(6, QStringLiteral("abc"));
    garbage.vendor[4] = u'z'; // units after the terminator do not count
    add(garbage);
    m_list.sortCriterion = kSortByMerchant;
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    // The order follows character codes after lowering, not a dictionary: 'z' (0x7A) comes before
    // U+00E1, so "Zed" precedes the accented names. The capital U+00C9 is lowered to U+00E9, which
    // ties the last two names on their first letter and leaves 'a' before 'c' to decide.
    EXPECT_EQ(vendors(),
        (QStringList { "abc", "abd", "Zed", QString::fromUtf16(u"\u00E1bc"), QString::fromUtf16(u"\u00C9a"),
            QString::fromUtf16(u"\u00E9clair") }));
}

TEST_F(ExpenseListTest, AmountsCompareAsUnsignedWords)
{
    add(MakeRecord(1, QStringLiteral("refund"), 2026, 1, 1, -2, 50));
    add(MakeRecord(2, QStringLiteral("ten"), 2026, 1, 1, 10, 0));
    m_list.sortCriterion = kSortByAmount;
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    // Read as unsigned, -2 becomes a value near the top of the range, so the refund leads the
    // largest-first order ahead of 10.
    EXPECT_EQ(vendors(), (QStringList { "refund", "ten" }));
}

// Which of a set of dates pass a filter at a fixed local time.
struct FilterCase {
    const char* what;
    std::uint32_t filter;
    SystemTime now;
    SystemTime date;
    bool kept;
};

// The hour defaults to noon because the filter counts hours from noon of a record's day. Only the
// year, month and day of a case's date reach its record; the time of day matters for the pinned
// clock.
SystemTime At(std::uint16_t y, std::uint16_t m, std::uint16_t d, std::uint16_t h = 12, std::uint16_t min = 0, std::uint16_t s = 0)
{
    return SystemTime { y, m, 0, d, h, min, s, 0 };
}

TEST_F(ExpenseListTest, FilterBoundaries)
{
    // The day filters count whole hours between now and noon of the record's day, in either
    // direction for Today. At 11:59:59 on the 22nd, noon on the 21st is 23 whole hours away and
    // passes; one second later it is 24 and fails. Seven days ends before 168 hours, but thirty
    // days ends before 744, which is 31 days, so 743 still passes. Month and year filters compare
    // calendar fields instead, which is why a later day of the same month is kept and the same
    // month of last year is not.
    const FilterCase cases[] = {
        { "today, 23 hours after its noon", kFilterToday, At(2026, 12, 22, 11, 59, 59), At(2026, 12, 21), true },
        { "today, 24 hours after its noon", kFilterToday, At(2026, 12, 22, 12), At(2026, 12, 21), false },
        { "today, 23 hours before its noon", kFilterToday, At(2026, 12, 22, 12, 0, 1), At(2026, 12, 23), true },
        { "today, 24 hours before its noon", kFilterToday, At(2026, 12, 22, 12), At(2026, 12, 23), false },
        { "today, the same day", kFilterToday, At(2026, 12, 22, 23, 59, 59), At(2026, 12, 22), true },
        { "7 days, 167 hours", kFilterSevenDays, At(2026, 12, 22, 11), At(2026, 12, 15), true },
        { "7 days, 168 hours", kFilterSevenDays, At(2026, 12, 22, 12), At(2026, 12, 15), false },
        { "30 days, 720 hours", kFilterThirtyDays, At(2026, 12, 22, 12), At(2026, 11, 22), true },
        { "30 days, 743 hours", kFilterThirtyDays, At(2026, 12, 22, 11), At(2026, 11, 21), true },
        { "30 days, 744 hours", kFilterThirtyDays, At(2026, 12, 22, 12), At(2026, 11, 21), false },
        { "30 days across a leap day", kFilterThirtyDays, At(2028, 3, 1, 12), At(2028, 1, 31), true },
        { "this month on the 1st, last month", kFilterThisMonth, At(2026, 12, 1, 0, 0, 1), At(2026, 11, 30), false },
        { "this month on the 1st, today", kFilterThisMonth, At(2026, 12, 1, 0, 0, 1), At(2026, 12, 1), true },
        { "this month, later this month", kFilterThisMonth, At(2026, 12, 1, 0, 0, 1), At(2026, 12, 31), true },
        { "this month, same month last year", kFilterThisMonth, At(2026, 12, 1), At(2025, 12, 1), false },
        { "this year, January", kFilterThisYear, At(2026, 12, 31, 23, 59, 59), At(2026, 1, 1), true },
        { "this year, last December", kFilterThisYear, At(2026, 1, 1, 0, 0, 0), At(2025, 12, 31), false },
        { "all, long ago", kFilterAll, At(2026, 12, 22), At(1999, 1, 1), true },
    };
    for (const FilterCase& c : cases) {
        // The first case has no record 1 to remove yet.
        (void)m_collection.RemoveRecordById(test::IdNumber(1));
        // The previous case's record is gone by now, so the collection holds exactly this one and
        // index 0 below is sure to be it.
        add(MakeRecord(1, QStringLiteral("x"), c.date.year, c.date.month, c.date.day));
        // Clock and filter are both set before the rebuild, since the list is not refreshed when
        // either changes.
        SetLocalNowForTesting(c.now);
        m_list.filterCriterion = c.filter;
        ASSERT_EQ(m_list.RebuildList(), S_OK) << c.what;
        EXPECT_EQ(m_list.count() == 1, c.kept) << c.what;
        // Admits judges a single record without the list, and must agree with what the rebuild
        // kept.
        EXPECT_EQ(m_list.Admits(*m_collection.RecordAtIndex(0)), c.kept) << c.what;
    }
}

// A day the calendar does not have lies in no period: the record is left out of every date
// filter and listed under All, and the load names its file once.
TEST_F(ExpenseListTest, ARecordWithAnImpossibleDateIsListedOnlyUnderAll)
{
    ExpenseRecord good = MakeRecord(1, QStringLiteral("good"), 2026, 12, 22);
    ASSERT_EQ(WriteExpenseRecord(good), S_OK);
    // Month 13, 29 February in a year that is not a leap year, day 0, and a date that is all
    // zeros.
    const struct {
        std::uint32_t id;
        SystemTime date;
    } impossible[] = { { 2, At(2026, 13, 1) }, { 3, At(2026, 2, 29) }, { 4, At(2026, 12, 0) }, { 5, At(0, 0, 0) } };
    for (const auto& c : impossible) {
        ExpenseRecord record = MakeRecord(c.id, QStringLiteral("bad"), c.date.year, c.date.month, c.date.day);
        ASSERT_EQ(WriteExpenseRecord(record), S_OK);
    }
    testing::internal::CaptureStderr();
    // The result is checked only after the capture has ended; an ASSERT that returned early would
    // leave standard error captured for later tests.
    const HRESULT loaded = m_collection.LoadAllRecords();
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, S_OK);
    for (const auto& c : impossible) {
        QString path;
        ASSERT_EQ(RecordPathFor(test::IdNumber(c.id), path), S_OK);
        EXPECT_NE(messages.find("Record file " + path.toStdString() + " has an impossible date"), std::string::npos) << messages;
    }
    // One line for each of the four bad files, and none for the good one.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 4) << messages;

    // The good record is dated this very day, so it passes every date filter and the bad records
    // alone make the difference.
    SetLocalNowForTesting(At(2026, 12, 22));
    // This walk relies on the date filters having consecutive values, with kFilterAll outside the
    // range.
    for (std::uint32_t filter = kFilterToday; filter <= kFilterThisYear; ++filter) {
        m_list.filterCriterion = filter;
        ASSERT_EQ(m_list.RebuildList(), S_OK) << filter;
        EXPECT_EQ(vendors(), QStringList { "good" }) << filter;
        for (std::uint32_t i = 0; i < m_collection.count(); ++i)
            EXPECT_EQ(m_list.Admits(*m_collection.RecordAtIndex(i)), RecordText(m_collection.RecordAtIndex(i)->vendor) == "good");
    }
    m_list.filterCriterion = kFilterAll;
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    EXPECT_EQ(m_list.count(), 5u);
    for (std::uint32_t i = 0; i < m_collection.count(); ++i)
        EXPECT_TRUE(m_list.Admits(*m_collection.RecordAtIndex(i)));
}

TEST_F(ExpenseListTest, TotalsCarryHundredthsAndStayExact)
{
    QString text;
    // The list has not been built yet, and an empty one still gives a full amount.
    ASSERT_EQ(m_list.TotalText(text), S_OK);
    EXPECT_EQ(text, QStringLiteral("Total: $0.00"));

    // Each pair is whole units and hundredths, and the hundredths are added even when the whole
    // part is negative: -2 and 50 count as -1.50, so 10.00 becomes 8.50. In the first case 0.60 +
    // 0.70 + 1.99 carries twice to reach 3.29.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> amounts;
        QString total;
    } cases[] = {
        { "carry", { { 0, 60 }, { 0, 70 }, { 1, 99 } }, QStringLiteral("Total: $3.29") },
        { "1.99 + 2.02", { { 1, 99 }, { 2, 2 } }, QStringLiteral("Total: $4.01") },
        { "seven digits", { { 9999999, 99 }, { 0, 1 } }, QStringLiteral("Total: $10,000,000.00") },
        { "refund", { { 10, 0 }, { -2, 50 } }, QStringLiteral("Total: $8.50") },
    };
    for (const auto& c : cases) {
        // Each case gets its own collection and list, so no amount leaks into the next total.
        ExpenseCollection collection;
        for (std::size_t i = 0; i < c.amounts.size(); ++i)
            ASSERT_EQ(collection.AppendRecordCopy(
                          MakeRecord(std::uint32_t(i), QStringLiteral("v"), 2026, 1, 1, c.amounts[i].first, c.amounts[i].second)),
                S_OK);
        ExpenseList list(collection);
        ASSERT_EQ(list.RebuildList(), S_OK);
        ASSERT_EQ(list.TotalText(text), S_OK);
        EXPECT_EQ(text, c.total) << c.what;
    }
}

TEST_F(ExpenseListTest, TenThousandCentsSumToOneHundredDollars)
{
    for (std::uint32_t i = 0; i < 10000; ++i)
        add(MakeRecord(i, QStringLiteral("v"), 2026, 1 + i % 12, 1, 0, 1));
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    QString text;
    ASSERT_EQ(m_list.TotalText(text), S_OK);
    EXPECT_EQ(text, QStringLiteral("Total: $100.00"));
    // The exact comparison is deliberate: adding the double 0.01 ten thousand times drifts away
    // from 100, so a plain floating-point running sum would fail here.
    EXPECT_EQ(m_list.SumAmounts(), 100.0);
    double january = 0;
    ASSERT_EQ(m_list.SumAmountsForMonth(0, january), S_OK);
    // Months are counted from 0 here but from 1 in the records. 10000 is 833 * 12 + 4, so the
    // remainders 0 to 3 occur once more than the others and January gets 834 records.
    EXPECT_DOUBLE_EQ(january, 834 * 0.01);
}

TEST_F(ExpenseListTest, MonthSumsFailOnARecordWithoutAMonth)
{
    add(MakeRecord(1, QStringLiteral("v"), 2026, 3, 1, 5, 0));
    add(MakeRecord(2, QStringLiteral("v"), 2026, 0, 1, 1, 0));
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    double sum = -1;
    // Index 2 is March, whose own record would sum to 5.00. The record with month 0 fails the
    // whole call instead of being passed over.
    EXPECT_EQ(m_list.SumAmountsForMonth(2, sum), E_FAIL);
}

TEST_F(ExpenseListTest, RemovingAnEntryKeepsTheOrderAndTheCollection)
{
    for (std::uint32_t i = 1; i <= 4; ++i)
        add(MakeRecord(i, QString::number(i), 2026, 1, std::uint16_t(i)));
    // For dates this puts the oldest first, so the entries start as 1, 2, 3, 4 and index 1 is "2".
    m_list.ascending = false;
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    ASSERT_EQ(m_list.RemoveListEntry(1), S_OK);
    EXPECT_EQ(vendors(), (QStringList { "1", "3", "4" }));
    // Three entries remain, so index 3 is one past the end.
    EXPECT_EQ(m_list.RemoveListEntry(3), E_INVALIDARG);
    EXPECT_EQ(m_collection.count(), 4u);
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    EXPECT_EQ(m_list.count(), 4u) << "hidden entries come back with a rebuild";
}

TEST_F(ExpenseListTest, AnAppendedEntryIsListedWhateverTheFilterUntilARebuild)
{
    add(MakeRecord(1, QStringLiteral("today"), 2026, 12, 22));
    add(MakeRecord(2, QStringLiteral("last year"), 2025, 6, 1));
    SetLocalNowForTesting(At(2026, 12, 22));
    m_list.filterCriterion = kFilterToday;
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    ASSERT_EQ(vendors(), (QStringList { "today" }));
    // Noon on the 23rd is exactly 24 hours ahead of the pinned noon, just outside Today, so only
    // AppendEntry can bring this record into the list.
    add(MakeRecord(3, QStringLiteral("new"), 2026, 12, 23));

    EXPECT_EQ(m_list.AppendEntry(nullptr), E_INVALIDARG);
    ExpenseRecord* added = nullptr;
    ASSERT_EQ(m_collection.FindRecordById(test::IdNumber(3), added), S_OK);
    ASSERT_EQ(m_list.AppendEntry(added), S_OK);
    // The entry goes to the end, neither filtered nor sorted. SortList then moves it to the front
    // as the newest, and only the rebuild applies the filter and drops it.
    EXPECT_EQ(vendors(), (QStringList { "today", "new" }));
    ASSERT_EQ(m_list.SortList(), S_OK);
    EXPECT_EQ(vendors(), (QStringList { "new", "today" }));
    ASSERT_EQ(m_list.RebuildList(), S_OK);
    EXPECT_EQ(vendors(), (QStringList { "today" }));
}

TEST_F(ExpenseListTest, LoadingSkipsTruncatedFilesAndStopsAtUnreadableOnes)
{
    for (std::uint32_t i = 1; i <= 3; ++i) {
        ExpenseRecord record = MakeRecord(i);
        ASSERT_EQ(WriteExpenseRecord(record), S_OK);
    }
    QString damaged;
    ASSERT_EQ(RecordPathFor(test::IdNumber(9), damaged), S_OK);
    // 100 bytes are too few for a record, so the load passes over this file and still succeeds.
    test::WriteFileBytes(damaged, QByteArray(100, 'd'));

    ASSERT_EQ(m_collection.LoadAllRecords(), S_OK);
    EXPECT_EQ(m_collection.count(), 3u);
    EXPECT_EQ(test::ReadFileBytes(damaged), QByteArray(100, 'd')) << "the damaged file is kept";
    ExpenseRecord* found = nullptr;
    EXPECT_EQ(m_collection.FindRecordById(test::IdNumber(2), found), S_OK);
    EXPECT_EQ(m_collection.FindRecordById(test::IdNumber(9), found), E_FAIL);

    // A record name without braces fails the listing itself, and the three records loaded before
    // are dropped as well.
    test::WriteFileBytes(dataFolder() + QStringLiteral("/note.xp2"), "x");
    EXPECT_EQ(m_collection.LoadAllRecords(), E_FAIL);
    EXPECT_EQ(m_collection.count(), 0u);
}

// Killed writes on a file system without unnamed files leave ".<name>.XXXXXX" behind; the
// load clears those of the data and Temp folders once they are old enough to have no writer.
TEST_F(ExpenseListTest, LoadingRemovesStaleTemporaryFilesOfKilledWrites)
{
    ExpenseRecord record = MakeRecord(1);
    ASSERT_EQ(WriteExpenseRecord(record), S_OK);
    const QString temp = programFolder() + QStringLiteral("/Temp");
    ASSERT_TRUE(QDir().mkpath(temp));
    // A leftover is known by its leading dot and the six characters after its last dot. The last
    // two files are just as old but lack that form, so age alone must not remove them.
    const struct {
        QString path;
        std::time_t age;
        bool kept;
    } cases[] = {
        { dataFolder() + QStringLiteral("/.{00000002-1234-5678-A0A1-A2A3A4A5A6A7}.xp2.Ab12Cd"), 2 * 3600, false },
        { temp + QStringLiteral("/.sheet1.xml.x9Y8z7"), 2 * 3600, false },
        // Young, but no live write holds it, so its writer is gone too.
        { dataFolder() + QStringLiteral("/.{00000003-1234-5678-A0A1-A2A3A4A5A6A7}.xp2.Qw3Er4"), 60, false },
        { temp + QStringLiteral("/TMP12.jpg"), 2 * 3600, true },
        { dataFolder() + QStringLiteral("/notes.txt"), 2 * 3600, true },
    };
    for (const auto& c : cases) {
        test::WriteFileBytes(c.path, QByteArray(4096, 'p'));
        const std::time_t then = std::time(nullptr) - c.age;
        // Access and modification time are both set back, because writing the file has just
        // stamped it with the present.
        const timespec times[2] = { { then, 0 }, { then, 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(c.path).constData(), times, 0), 0);
    }

    ASSERT_EQ(m_collection.LoadAllRecords(), S_OK);
    EXPECT_EQ(m_collection.count(), 1u);
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(c.path), c.kept) << c.path.toStdString();
}

} // namespace
} // namespace fdx
