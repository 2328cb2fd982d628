#pragma once

#include "core/ExpenseList.h"
#include "export/pdf/PdfReportState.h"
#include "export/pdf/PdfWriter.h"
#include "export/pdf/ReportSettings.h"
#include "platform/HResult.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fdx {

// Pixel size of the logo image written as /ImgLogo.
struct LogoSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The table's columns in points, in the order of the report state's columns.
using ColumnWidths = std::array<std::uint32_t, 6>;

// Percent of the usable table width, in single precision and truncated: 14, 10, 38, 14, 24
// give 73, 52, 199, 73 and 126 points.
[[nodiscard]] HRESULT ComputeColumnWidths(const FieldLayout& percent, ColumnWidths& widths);

// What every summary page is made of. Several pages are formatted at once from it, so
// nothing here is written while they are.
struct SummaryPageSource {
    const PdfReportState& report;
    const ExpenseList& list;
    const ReportSettings& settings;
    const std::optional<LogoSize>& logo;
    ColumnWidths widths {};
};

// The list positions of a page's table rows, from `first` to before `end`.
struct SummaryPageRows {
    std::uint32_t first = 0;
    std::uint32_t end = 0;
};
SummaryPageRows RowsOfSummaryPage(const SummaryPageSource& source, std::uint32_t page);

// The texts of the page's Amount cells, one per row, or none when no column shows the
// amount. Amounts are written in the user's locale, and Qt rewrites its one shared system
// locale on every look-up, so these are made on the calling thread only.
void SummaryPageAmounts(const SummaryPageSource& source, std::uint32_t page, std::vector<QByteArray>& amounts);

// A summary page's content stream: the title, the "Report Information" block and the logo
// on the first page, the table header and the page's rows with `amounts` in their Amount
// cells, and the total on the last page.
[[nodiscard]] HRESULT WriteSummaryPageContent(
    PdfWriter& writer, const SummaryPageSource& source, std::uint32_t page, const std::vector<QByteArray>& amounts);

} // namespace fdx
