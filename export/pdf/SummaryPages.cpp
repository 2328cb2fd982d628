#include "export/pdf/SummaryPages.h"

#include "export/pdf/PagePipeline.h"
#include "export/pdf/PdfStandardObjects.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace fdx {

namespace {

// A page of 30 rows takes about a quarter of a millisecond to format; below this many pages
// a thread each, a thread costs more than it saves.
constexpr std::uint32_t kPagesPerFormatter = 8;
constexpr unsigned kMostFormatters = 4;

// What a page carries from its preparation to its writing.
struct PageSlot {
    std::vector<QByteArray> amounts;
    std::vector<char> content;
};

class SummaryPageSteps final : public PageSteps {
public:
    SummaryPageSteps(PdfWriter& writer, const SummaryPageSource& source, ReportProgress& progress, unsigned formatters)
        : m_writer(writer)
        , m_source(source)
        , m_progress(progress)
        , m_slots(PageSlotCount(formatters))
    {
    }

    void prepare(std::uint32_t page, std::size_t slot) override { SummaryPageAmounts(m_source, page, m_slots[slot].amounts); }

    // Into memory, so that the writer takes the page in one piece; the slot's buffer keeps its
    // size from page to page.
    HRESULT format(std::uint32_t page, std::size_t slot) override
    {
        PageSlot& held = m_slots[slot];
        held.content.clear();
        PdfWriter content;
        if (FAILED(content.output.OpenOutputMemory(held.content)))
            return E_FAIL;
        const HRESULT hr = WriteSummaryPageContent(content, m_source, page, held.amounts);
        return FAILED(hr) ? hr : content.output.CloseOutputFile();
    }

    HRESULT write(std::uint32_t page, std::size_t slot) override
    {
        const std::vector<char>& content = m_slots[slot].content;
        HRESULT hr = S_OK;
        if (FAILED(hr = WriteSummaryPageObject(m_writer)) || FAILED(hr = BeginContentStream(m_writer))
            || FAILED(hr = WritePdfBytes(m_writer, content.data(), content.size())) || FAILED(hr = EndContentStream(m_writer)))
            return hr;
        const SummaryPageRows rows = RowsOfSummaryPage(m_source, page);
        for (std::uint32_t row = rows.first; row < rows.end; ++row)
            m_progress.step();
        return S_OK;
    }

private:
    PdfWriter& m_writer;
    const SummaryPageSource& m_source;
    ReportProgress& m_progress;
    std::vector<PageSlot> m_slots;
};

} // namespace

unsigned SummaryPageFormatters(std::uint32_t pageCount)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({ kMostFormatters, cores, std::max(1u, pageCount / kPagesPerFormatter) });
}

HRESULT WriteSummaryPages(PdfWriter& writer, PdfReportState& report, const ExpenseList& list, const ReportSettings& settings,
    const std::optional<LogoSize>& logo, ReportProgress& progress, unsigned formatters)
{
    SummaryPageSource source { report, list, settings, logo };
    HRESULT hr = ComputeColumnWidths(report.columnWidths, source.widths);
    if (FAILED(hr))
        return hr;
    // Every page's last row rounds the corner of the rightmost column; it is known before
    // the first page, so that the pages only read the report state.
    for (std::uint32_t i = 0; i < source.widths.size(); ++i) {
        if (source.widths[i] != 0)
            report.lastVisibleColumn = i;
    }
    SummaryPageSteps steps(writer, source, progress, formatters);
    return RunPagePipeline(steps, report.summaryPageCount, formatters);
}

} // namespace fdx
