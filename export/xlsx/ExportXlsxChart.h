#pragma once

#include "core/ExpenseList.h"
#include "platform/HResult.h"
#include "platform/Progress.h"

#include <QStringView>

namespace fdx {

// The charts of the "Charts" menu.
enum class ChartKind {
    ByField1, // "By Field 1": a pie of the amounts per text of field 1
    ByField2, // "By Field 2": the same for field 2
    ByDate, // "By Date": columns of the amounts per month over the last twelve months
};

// Writes a workbook holding one chart sheet with the chart of the listed expenses at
// `outputPath`. Nothing is shown to the user; on failure the caller reports it. `progress`,
// when given, is advanced once per expense. A failed export leaves the file that stood at
// the path before.
[[nodiscard]] HRESULT ExportXlsxChart(
    const ExpenseList& list, QStringView outputPath, ChartKind kind, Progress* progress = nullptr);

} // namespace fdx
