/*
 * Turns two numeric settings into layout switches, asking the settings store at each call; any
 * nonzero number counts as on.
 */
#include "export/xlsx/SpreadsheetOptions.h"

#include "settings/SettingsStore.h"

namespace fdx {

namespace {

bool IsOn(SettingId id)
{
    std::uint32_t value = 0;
    return SUCCEEDED(ReadNumber(id, value)) && value != 0;
}

} // namespace

SpreadsheetOptions ReadSpreadsheetOptions()
{
    return SpreadsheetOptions { IsOn(SettingId::XLSXSummaryTabular), IsOn(SettingId::XLSXSummaryShowReceipts) };
}

} // namespace fdx
