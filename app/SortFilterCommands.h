#pragma once

#include "core/ExpenseList.h"

#include <cstdint>

namespace fdx {

// The toolbar's sort and filter commands on the list, with the positions their pop-up menus
// mark and the criteria written back to the settings when the window closes.
class SortFilterCommands {
public:
    // Menu positions of the radio marks, separators counted.
    enum SortPosition { kByDatePosition = 0, kByAmountPosition = 1, kByMerchantPosition = 2 };
    enum OrderPosition { kAscendingPosition = 4, kDescendingPosition = 5 };

    explicit SortFilterCommands(ExpenseList& list);

    // Sorts by criterion (1 to 3) in the given order. A criterion outside that range, only
    // possible from a damaged setting, keeps the list's criterion and changes only the order.
    void SetSort(std::uint32_t criterion, bool ascending);
    // Shows only the expenses of the period and sorts them again. A value outside 1 to 6 is
    // kept for saving but leaves the list as it is.
    void SetFilter(std::uint32_t criterion);

    // The stored sort (when both of its settings read) and the stored filter, as at start.
    void ApplyStoredCriteria();
    // Writes the remembered criteria back to the settings; their results do not matter at exit.
    void WriteBackCriteria() const;

    // A sort or filter command of the pop-up menus; false for any other command.
    bool RunCommand(int command);

    int sortPosition() const { return m_sortPosition; }
    int orderPosition() const { return m_orderPosition; }
    int filterPosition() const { return m_filterPosition; }

private:
    ExpenseList& m_list;
    int m_sortPosition;
    int m_orderPosition;
    int m_filterPosition;
    std::uint32_t m_savedSort;
    bool m_savedAscending;
    std::uint32_t m_savedFilter;
};

} // namespace fdx
