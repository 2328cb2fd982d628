#pragma once

#include "core/ExpenseList.h"
#include "export/ReportProgress.h"
#include "export/xlsx/PivotValues.h"
#include "export/xlsx/SummarySettings.h"
#include "export/xlsx/XmlEmitter.h"
#include "platform/HResult.h"

#include <cstdint>

namespace fdx {

// xl/worksheets/sheet1.xml, the sheet "Expenses": the information rows, then one row per
// listed expense under a header, and the total. Without pivot values the layout is the plain
// table; with them, the table pivoted on their field, with a sub-total per value. Each
// expense row steps the progress.
[[nodiscard]] HRESULT WriteSummarySheet(XmlEmitter& xml, const ExpenseList& list, const SummarySettings& settings,
    const PivotValues* pivot, ReportProgress& progress);

// The rows of the two layouts from the header row on; each returns the row after its last.
std::uint32_t WriteDefaultRows(
    XmlEmitter& xml, const ExpenseList& list, const SummarySettings& settings, std::uint32_t headerRow, ReportProgress& progress);
std::uint32_t WriteTabularRows(XmlEmitter& xml, const ExpenseList& list, const SummarySettings& settings,
    const PivotValues& pivot, std::uint32_t headerRow, ReportProgress& progress);

} // namespace fdx
