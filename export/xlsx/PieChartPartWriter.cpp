#include "export/xlsx/PieChartPartWriter.h"

#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/PivotValues.h"
#include "export/xlsx/RecordValues.h"
#include "export/xlsx/TempPart.h"

namespace fdx {

PieChartPartWriter::PieChartPartWriter(const ExpenseList& list, ReportField field, ReportProgress& progress)
    : ChartPartWriter(u"Expense Trends")
    , m_list(list)
    , m_field(field)
    , m_progress(progress)
{
}

HRESULT PieChartPartWriter::WriteChart()
{
    PivotValues values;
    const HRESULT hr = values.Collect(m_list, m_field);
    if (FAILED(hr))
        return hr;
    // Whole units and hundredths of each text add up exactly, so a slice is the sum of its
    // expenses to the hundredth.
    std::vector<PieSlice> slices(values.count());
    for (std::uint32_t j = 0; j < values.count(); ++j)
        slices[j].label = values.text(j);
    for (const ExpenseRecord* record : m_list.entries()) {
        slices[values.positionOf(*record)].hundredths += RecordHundredths(*record);
        m_progress.step();
    }
    return WriteTempPart(m_output, kChartPart, [&](XmlEmitter& xml) { WritePieChart(xml, slices); });
}

} // namespace fdx
