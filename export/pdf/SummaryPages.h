#pragma once

#include "core/ExpenseList.h"
#include "export/ReportProgress.h"
#include "export/pdf/PdfReportState.h"
#include "export/pdf/PdfWriter.h"
#include "export/pdf/ReportSettings.h"
#include "export/pdf/SummaryPageContent.h"
#include "platform/HResult.h"

#include <cstdint>
#include <optional>

namespace fdx {

// The threads that format a statement of `pageCount` summary pages: none but the calling
// thread for a few pages, which would not gain what starting threads costs, and at most four.
unsigned SummaryPageFormatters(std::uint32_t pageCount);

// Every summary page of the statement: the title, the "Report Information" block and the
// logo on the first page, on each page the table header and its rows (the report state's
// first-page rows, then 30), and the total on the last one. Each page is its dictionary,
// its content stream and the stream's length, written in page order while up to
// `formatters` threads format the pages ahead (SummaryPageFormatters). One progress step
// per row, as its page is written.
[[nodiscard]] HRESULT WriteSummaryPages(PdfWriter& writer, PdfReportState& report, const ExpenseList& list,
    const ReportSettings& settings, const std::optional<LogoSize>& logo, ReportProgress& progress, unsigned formatters);

} // namespace fdx
