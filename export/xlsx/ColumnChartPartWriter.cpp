#include "export/xlsx/ColumnChartPartWriter.h"

#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/TempPart.h"
#include "platform/SystemTime.h"

#include <cmath>

namespace fdx {

namespace {

constexpr const char16_t* kMonthAbbreviations[12]
    = { u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec" };

} // namespace

ColumnChartPartWriter::ColumnChartPartWriter(const ExpenseList& list, ReportProgress& progress)
    : ChartPartWriter(u"By Category")
    , m_list(list)
    , m_progress(progress)
{
}

HRESULT ColumnChartPartWriter::WriteChart()
{
    // The month after the current one comes first and the current month last; every
    // expense of a month counts, whatever its year.
    const std::uint32_t month = LocalNow().month;
    if (month < 1 || month > 12)
        return E_FAIL;
    MonthColumns columns;
    for (std::uint32_t j = 0; j < 12; ++j) {
        const std::uint32_t index = (month + j) % 12;
        double sum = 0;
        const HRESULT hr = m_list.SumAmountsForMonth(index, sum);
        if (FAILED(hr))
            return hr;
        columns.labels[j] = QString::fromUtf16(kMonthAbbreviations[index]);
        columns.values[j] = static_cast<std::int64_t>(std::trunc(sum));
    }
    // The twelve sums each pass over the whole list; the expenses are done once all are.
    for (std::uint32_t i = 0; i < m_list.count(); ++i)
        m_progress.step();
    return WriteTempPart(m_output, kChartPart, [&](XmlEmitter& xml) { WriteColumnChart(xml, columns); });
}

} // namespace fdx
