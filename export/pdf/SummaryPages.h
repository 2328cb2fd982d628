#pragma once

#include "core/ExpenseList.h"
#include "export/ReportProgress.h"
#include "export/pdf/PdfReportState.h"
#include "export/pdf/PdfWriter.h"
#include "export/pdf/ReportSettings.h"
#include "platform/HResult.h"

#include <cstdint>
#include <optional>

namespace fdx {

// Pixel size of the logo image written as /ImgLogo.
struct LogoSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Every summary page of the statement: the title, the "Report Information" block and the
// logo on the first page, on each page the table header and its rows (the report state's
// first-page rows, then 30), and the total on the last one. Each page is its dictionary,
// its content stream and the stream's length. One progress step per row.
[[nodiscard]] HRESULT WriteSummaryPages(PdfWriter& writer, PdfReportState& report, const ExpenseList& list,
    const ReportSettings& settings, const std::optional<LogoSize>& logo, ReportProgress& progress);

} // namespace fdx
