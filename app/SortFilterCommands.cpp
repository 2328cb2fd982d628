#include "app/SortFilterCommands.h"

#include "app/MenuCommands.h"
#include "settings/SettingsStore.h"

namespace fdx {

namespace {

int SortPositionOf(std::uint32_t criterion)
{
    switch (criterion) {
    case kSortByMerchant:
        return SortFilterCommands::kByMerchantPosition;
    case kSortByAmount:
        return SortFilterCommands::kByAmountPosition;
    default:
        return SortFilterCommands::kByDatePosition;
    }
}

// -1 for a value no menu item stands for.
int FilterPositionOf(std::uint32_t criterion)
{
    switch (criterion) {
    case kFilterToday:
        return 0;
    case kFilterSevenDays:
        return 1;
    case kFilterThirtyDays:
        return 2;
    case kFilterThisMonth:
        return 4;
    case kFilterThisYear:
        return 5;
    case kFilterAll:
        return 7;
    default:
        return -1;
    }
}

} // namespace

SortFilterCommands::SortFilterCommands(ExpenseList& list)
    : m_list(list)
    , m_sortPosition(SortPositionOf(list.sortCriterion))
    , m_orderPosition(list.ascending ? kAscendingPosition : kDescendingPosition)
    , m_filterPosition(FilterPositionOf(list.filterCriterion))
    , m_savedSort(list.sortCriterion)
    , m_savedAscending(list.ascending)
    , m_savedFilter(list.filterCriterion)
{
}

// Sorting and rebuilding fail only for want of memory; the list then shows what it holds, in
// the order it has, and there is nothing more the user could be told or do about it.
void SortFilterCommands::SetSort(std::uint32_t criterion, bool ascending)
{
    m_list.ascending = ascending;
    (void)m_list.SortList();
    m_orderPosition = ascending ? kAscendingPosition : kDescendingPosition;
    if (criterion < kSortByMerchant || criterion > kSortByAmount)
        return;
    m_list.sortCriterion = criterion;
    (void)m_list.SortList();
    m_sortPosition = SortPositionOf(criterion);
    m_savedSort = criterion;
    m_savedAscending = ascending;
}

void SortFilterCommands::SetFilter(std::uint32_t criterion)
{
    m_savedFilter = criterion;
    const int position = FilterPositionOf(criterion);
    if (position < 0)
        return;
    m_list.filterCriterion = criterion;
    (void)m_list.RebuildList();
    (void)m_list.SortList();
    m_filterPosition = position;
}

void SortFilterCommands::ApplyStoredCriteria()
{
    std::uint32_t sort = 0;
    std::uint32_t ascending = 0;
    if (SUCCEEDED(ReadNumber(SettingId::SortCriteriaDefault, sort))
        && SUCCEEDED(ReadNumber(SettingId::SortCriteriaAscending, ascending)))
        SetSort(sort, ascending != 0);
    std::uint32_t filter = 0;
    if (SUCCEEDED(ReadNumber(SettingId::FilterCriteriaDefault, filter)))
        SetFilter(filter);
}

// Runs while the window closes: a criterion that cannot be stored leaves the one stored
// before, which is what the next start shows; there is no window left to tell.
void SortFilterCommands::WriteBackCriteria() const
{
    (void)WriteNumber(SettingId::SortCriteriaDefault, m_savedSort);
    (void)WriteNumber(SettingId::SortCriteriaAscending, m_savedAscending ? 1 : 0);
    (void)WriteNumber(SettingId::FilterCriteriaDefault, m_savedFilter);
}

bool SortFilterCommands::RunCommand(int command)
{
    switch (command) {
    case kCmdSortByDate:
        SetSort(kSortByDate, m_list.ascending);
        return true;
    case kCmdSortByAmount:
        SetSort(kSortByAmount, m_list.ascending);
        return true;
    case kCmdSortByMerchant:
        SetSort(kSortByMerchant, m_list.ascending);
        return true;
    case kCmdAscending:
        SetSort(m_list.sortCriterion, true);
        return true;
    case kCmdDescending:
        SetSort(m_list.sortCriterion, false);
        return true;
    case kCmdFilterToday:
        SetFilter(kFilterToday);
        return true;
    case kCmdFilterSevenDays:
        SetFilter(kFilterSevenDays);
        return true;
    case kCmdFilterThirtyDays:
        SetFilter(kFilterThirtyDays);
        return true;
    case kCmdFilterThisMonth:
        SetFilter(kFilterThisMonth);
        return true;
    case kCmdFilterThisYear:
        SetFilter(kFilterThisYear);
        return true;
    case kCmdFilterAll:
        SetFilter(kFilterAll);
        return true;
    default:
        return false;
    }
}

} // namespace fdx
