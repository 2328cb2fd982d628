/*
 * Checks that a list model over an ExpenseList shows one row for each entry and gives, per row,
 * the record pointer and the vendor, amount and date texts. SetUp turns the table of cases into
 * records, appends them to the collection and rebuilds the list, which the model then reads. The
 * tests find the expected texts through the record's id, so they do not depend on the order in
 * which the list puts the rows.
 */
#include "app/ExpenseListModel.h"

#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace fdx {
namespace {

struct RowCase {
    std::uint32_t n;
    const char16_t* vendor;
    std::uint16_t year, month, day;
    std::int32_t whole, hundredths;
    const char16_t* shownVendor;
    const char16_t* amount;
    const char16_t* date;
};

// Whole and hundredths add up even below zero: -2 and 50 make -1.50, shown as ($1.50). An empty
// vendor gives the placeholder text, and a year of 999 is not padded while month and day are.
const RowCase kRows[] = {
    { 1, u"Corner Cafe", 2026, 12, 22, 12, 50, u"Corner Cafe", u"$12.50", u"12/22/2026" },
    { 2, u"", 2026, 3, 5, 0, 0, u"[T.B.D.]", u"$0.00", u"03/05/2026" },
    { 3, u"Grand Hotel", 2025, 11, 9, 1234, 5, u"Grand Hotel", u"$1,234.05", u"11/09/2025" },
    { 4, u"Taxi & Co", 2026, 1, 31, -2, 50, u"Taxi & Co", u"($1.50)", u"01/31/2026" },
    { 5, u"Museum", 999, 7, 4, 7, 0, u"Museum", u"$7.00", u"07/04/999" },
};

const RowCase* CaseOf(const ExpenseRecord& record)
{
    for (const RowCase& c : kRows)
        if (record.id.data1 == c.n)
            return &c;
    return nullptr;
}

class ExpenseListModelTest : public test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        for (const RowCase& c : kRows) {
            const ExpenseRecord record
                = test::MakeRecord(c.n, QString::fromUtf16(c.vendor), c.year, c.month, c.day, c.whole, c.hundredths);
            ASSERT_GE(m_collection.AppendRecordCopy(record), 0);
        }
        ASSERT_GE(m_list.RebuildList(), 0);
    }

    ExpenseCollection m_collection;
    // Stands between the collection and the model because it is built on the first and the third
    // is built on it.
    ExpenseList m_list { m_collection };
    ExpenseListModel m_model { m_list };
};

TEST_F(ExpenseListModelTest, HasOneRowPerListEntry)
{
    EXPECT_EQ(m_model.rowCount(), static_cast<int>(std::size(kRows)));
    // A row has no children, so a valid parent index gives 0.
    EXPECT_EQ(m_model.rowCount(m_model.index(0)), 0);
}

TEST_F(ExpenseListModelTest, EveryRowGivesItsListEntryAndItsTexts)
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const QModelIndex index = m_model.index(row);
        auto* record = index.data(ExpenseListModel::RecordRole).value<ExpenseRecord*>();
        EXPECT_EQ(record, m_list.entry(static_cast<std::uint32_t>(row))) << row;
        ASSERT_NE(record, nullptr);
        const RowCase* c = CaseOf(*record);
        ASSERT_NE(c, nullptr) << row;
        EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QString::fromUtf16(c->shownVendor)) << c->n;
        EXPECT_EQ(index.data(ExpenseListModel::AmountTextRole).toString(), QString::fromUtf16(c->amount)) << c->n;
        EXPECT_EQ(index.data(ExpenseListModel::DateTextRole).toString(), QString::fromUtf16(c->date)) << c->n;
    }
}

TEST_F(ExpenseListModelTest, FollowsTheListAfterReset)
{
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    // Taken before the removal, so the last check can show that the old row 1 is now row 0.
    ExpenseRecord* second = m_list.entry(1);
    ASSERT_GE(m_list.RemoveListEntry(0), 0);
    m_model.reset();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(m_model.rowCount(), static_cast<int>(std::size(kRows)) - 1);
    EXPECT_EQ(m_model.index(0).data(ExpenseListModel::RecordRole).value<ExpenseRecord*>(), second);
}

} // namespace
} // namespace fdx
