#pragma once

#include "core/ExpenseList.h"
#include "export/ReportProgress.h"
#include "export/xlsx/ChartPartWriter.h"
#include "settings/SettingsTable.h"

namespace fdx {

// The pie of the amounts per distinct text of field 1 or field 2, on the sheet
// "Expense Trends".
class PieChartPartWriter final : public ChartPartWriter {
public:
    // `field` is ReportField::Field1 or ReportField::Field2. Each expense steps the progress.
    PieChartPartWriter(const ExpenseList& list, ReportField field, ReportProgress& progress);

    [[nodiscard]] HRESULT WriteChart() override;

private:
    const ExpenseList& m_list;
    ReportField m_field;
    ReportProgress& m_progress;
};

} // namespace fdx
