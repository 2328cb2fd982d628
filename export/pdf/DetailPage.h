#pragma once

#include "core/ExpenseRecord.h"
#include "export/pdf/PdfReportState.h"
#include "export/pdf/PdfWriter.h"
#include "platform/HResult.h"

#include <cstdint>

namespace fdx {

// The receipt page of one expense: its receipt image (or the "No Receipt Image Available"
// picture when the receipt cannot be read) as the two objects before pageObject, the page
// dictionary as pageObject, then the content stream with the picture above the six fields
// and its length. Image number index + 1 names the picture in the shared resources.
[[nodiscard]] HRESULT WriteDetailPage(
    PdfWriter& writer, const PdfReportState& report, const ExpenseRecord& record, std::uint32_t index, std::uint32_t pageObject);

} // namespace fdx
