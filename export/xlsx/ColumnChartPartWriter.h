#pragma once

#include "core/ExpenseList.h"
#include "export/ReportProgress.h"
#include "export/xlsx/ChartPartWriter.h"

namespace fdx {

// The columns of the amounts per calendar month over the twelve months that end with the
// current one, on the sheet "By Category".
class ColumnChartPartWriter final : public ChartPartWriter {
public:
    ColumnChartPartWriter(const ExpenseList& list, ReportProgress& progress);

    // Fails with E_FAIL when a listed expense has no month 1 to 12.
    [[nodiscard]] HRESULT WriteChart() override;

private:
    const ExpenseList& m_list;
    ReportProgress& m_progress;
};

} // namespace fdx
