#pragma once

#include "export/xlsx/SummarySettings.h"

#include <cstdint>

namespace fdx {

// The most rows a worksheet may have: spreadsheet programs read no row past it.
inline constexpr std::uint64_t kMaxWorksheetRows = 1048576;

// Below "Failed to export XLSX." when the sheet "Expenses" would not fit a worksheet.
inline constexpr char16_t kWorksheetRowLimitText[]
    = u"A worksheet holds at most 1 048 576 rows; the sheet \"Expenses\" would need %1, one for each expense.";

// The rows the sheet "Expenses" takes for `expenses` expenses: the information rows with the
// empty row below them, the header, one row per expense, the subtotals of the tabular layout
// and the total.
std::uint64_t SummaryRowCount(const SummarySettings& settings, std::uint32_t expenses, bool tabular);

} // namespace fdx
