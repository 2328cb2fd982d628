#pragma once

#include "core/ExpenseCollection.h"
#include "platform/HResult.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace fdx {

enum SortCriterion : std::uint32_t { kSortByMerchant = 1, kSortByDate = 2, kSortByAmount = 3 };

enum FilterCriterion : std::uint32_t {
    kFilterToday = 1,
    kFilterSevenDays = 2,
    kFilterThirtyDays = 3,
    kFilterThisMonth = 4,
    kFilterThisYear = 5,
    kFilterAll = 6,
};

// The view the list window shows and every report exports: pointers into the collection,
// restricted by a date filter and ordered by a sort criterion. With the ascending flag set
// merchants run A to Z, while dates and amounts run newest and largest first.
class ExpenseList {
public:
    explicit ExpenseList(ExpenseCollection& collection)
        : m_collection(collection)
    {
    }

    [[nodiscard]] HRESULT RebuildList();
    [[nodiscard]] HRESULT SortList();
    // A record whose date is no day of the calendar passes no date filter; "All" shows it.
    [[nodiscard]] HRESULT FilterList();
    // Whether FilterList, run now, would keep the record. With a criterion it does not know,
    // or a clock it cannot read, FilterList keeps every entry, and so does this.
    bool Admits(const ExpenseRecord& record) const;
    [[nodiscard]] HRESULT RemoveListEntry(std::uint32_t position);
    // Lists one more record of the collection at the end, unsorted and unfiltered.
    [[nodiscard]] HRESULT AppendEntry(ExpenseRecord* record);

    // "Total: " and the sum of the listed amounts in the currency format.
    [[nodiscard]] HRESULT TotalText(QString& text) const;
    // Sums of the listed amounts, added exactly in hundredths.
    double SumAmounts() const;
    // Only the records of month index + 1; fails when a listed record has no valid month.
    [[nodiscard]] HRESULT SumAmountsForMonth(std::uint32_t monthIndex, double& sum) const;

    ExpenseCollection& collection() const { return m_collection; }
    std::uint32_t count() const { return static_cast<std::uint32_t>(m_entries.size()); }
    ExpenseRecord* entry(std::uint32_t position) const { return m_entries[position]; }
    // The position of the first entry with this id, or −1.
    int PositionOf(const ExpenseId& id) const;
    const std::vector<ExpenseRecord*>& entries() const { return m_entries; }

    bool ascending = true;
    std::uint32_t sortCriterion = kSortByDate;
    std::uint32_t filterCriterion = kFilterAll;

private:
    ExpenseCollection& m_collection;
    std::vector<ExpenseRecord*> m_entries;
};

} // namespace fdx
