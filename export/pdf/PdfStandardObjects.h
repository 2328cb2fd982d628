#pragma once

#include "export/pdf/PdfWriter.h"
#include "platform/HResult.h"

#include <cstdint>

namespace fdx {

// The objects every report document is made of besides its page contents. Each writes one
// dictionary object with WriteSimpleObject; those that report an object number give the
// number just written.

// A standard Type 1 font (index into kStandardPdfFonts) named /F<fontNumber>.
[[nodiscard]] HRESULT WriteFontObject(
    PdfWriter& writer, std::uint32_t fontIndex, std::uint32_t fontNumber, std::uint32_t& objectNumber);

// The page tree root: the summary pages (every third object from the first), then the
// detail pages (every fifth), on US Letter.
[[nodiscard]] HRESULT WritePagesObject(PdfWriter& writer, std::uint32_t firstSummaryPage, std::uint32_t summaryPages,
    std::uint32_t firstDetailPage, std::uint32_t detailPages, std::uint32_t& objectNumber);

// The one resource dictionary all pages share: the logo (object ownNumber + 1) when there is
// one, a receipt image per detail page (every fifth object from firstImage) and every font
// written so far.
[[nodiscard]] HRESULT WriteResourcesObject(PdfWriter& writer, std::uint32_t ownNumber, std::uint32_t firstImage,
    std::uint32_t detailPages, std::uint32_t firstFont, bool logo, std::uint32_t& objectNumber);

// A summary page whose content stream is the object written right after it.
[[nodiscard]] HRESULT WriteSummaryPageObject(PdfWriter& writer);

// A detail page that becomes object pageObject, its content stream the object after it,
// in the page tree pagesObject with the resource dictionary resourcesObject.
[[nodiscard]] HRESULT WriteDetailPageObject(
    PdfWriter& writer, std::uint32_t pagesObject, std::uint32_t resourcesObject, std::uint32_t pageObject);

} // namespace fdx
