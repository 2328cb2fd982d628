/*
 * Reads all expense records, then builds the list from the command's criteria, the stored settings
 * and the list's own defaults. Failures are printed here, so callers only have to pass on the
 * status.
 */
#include "cli/LoadedExpenses.h"

#include "core/AppPaths.h"
#include "settings/SettingsStore.h"

#include <cstdio>

namespace fdx::cli {

namespace {

void ApplyStored(SettingId id, std::uint32_t& target)
{
    // Reads into a local, so a failed read leaves the target with its earlier value.
    std::uint32_t value = 0;
    if (SUCCEEDED(ReadNumber(id, value)))
        target = value;
}

} // namespace

HRESULT LoadedExpenses::load(const ListCriteria& criteria)
{
    // Nothing rescans the folder before the command ends.
    const HRESULT loaded = collection.LoadAllRecords(RecordFileMemory::None);
    if (FAILED(loaded)) {
        QString folder;
        // Only names the folder in the message; an empty name still leaves the code to read.
        (void)GetAppFolderPattern(AppFolderKind::Data, false, folder);
        std::fprintf(stderr, "fendrix-cli: the expenses in %s could not be read (0x%08X)\n", qPrintable(folder),
            static_cast<unsigned>(loaded));
        return loaded;
    }
    // Three layers, weakest first: the list's own value, the stored setting, the command's wish.
    // With "date" stored and "amount" asked for, the list is sorted by amount.
    std::uint32_t filter = list.filterCriterion;
    std::uint32_t sort = list.sortCriterion;
    // ReadNumber works on 32-bit numbers, so the flag travels as one, and any stored value but 0
    // means ascending.
    std::uint32_t ascending = list.ascending ? 1 : 0;
    ApplyStored(SettingId::FilterCriteriaDefault, filter);
    ApplyStored(SettingId::SortCriteriaDefault, sort);
    ApplyStored(SettingId::SortCriteriaAscending, ascending);
    list.filterCriterion = criteria.filter.value_or(filter);
    list.sortCriterion = criteria.sort.value_or(sort);
    list.ascending = criteria.ascending.value_or(ascending != 0);
    // Takes no arguments, so the criteria must be in the list before this call.
    const HRESULT built = list.RebuildList();
    if (FAILED(built))
        std::fprintf(stderr, "fendrix-cli: the list could not be built (0x%08X)\n", static_cast<unsigned>(built));
    return built;
}

} // namespace fdx::cli
