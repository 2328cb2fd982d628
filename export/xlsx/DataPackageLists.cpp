/*
 * Builds the content type and relationship lists of the data workbook, which DataPartWriter hands
 * to the shared list writers. The workbook-wide lists grow with the expenses only when receipts
 * are wanted, with one receipt per expense. Part names come from shared helpers, so the content
 * types and the relationship targets agree on the numbering.
 */
#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PartNames.h"

namespace fdx {

ContentTypeList DataContentTypes(std::uint32_t expenseCount, bool receipts)
{
    ContentTypeList entries = {
        OverrideContentType(kStylesPart, kStylesContentType),
        DefaultContentType(u"jpeg", kJpegContentType),
        DefaultContentType(u"rels", kRelationshipsContentType),
        DefaultContentType(u"xml", kXmlContentType),
        OverrideContentType(kWorkbookPart, kWorkbookContentType),
    };
    const std::uint32_t receiptCount = receipts ? expenseCount : 0;
    for (std::uint32_t k = 1; k <= receiptCount; ++k)
        entries.push_back(OverrideContentType(DrawingPart(k), kDrawingContentType, EmptyClose::Slash));
    // With two expenses and receipts the list ends up with ten entries: the five fixed ones,
    // drawings 1 and 2, sheet 1 for the summary, then sheets 2 and 3 for the receipts.
    entries.push_back(OverrideContentType(SummarySheetPart(), kWorksheetContentType, EmptyClose::Slash));
    for (std::uint32_t k = 1; k <= receiptCount; ++k)
        entries.push_back(OverrideContentType(ReceiptSheetPart(k), kWorksheetContentType, EmptyClose::Slash));
    return entries;
}

// The ids are those that the sheets of the workbook name: rId2 is the summary and rId k + 2
// the sheet of receipt k.
RelationshipList DataWorkbookRelationships(std::uint32_t expenseCount, bool receipts)
{
    RelationshipList relationships = {
        { .id = 1, .type = kStylesRelationship, .target = RelativeTarget(kWorkbookPart, kStylesPart) },
        { .id = 2, .type = kWorksheetRelationship, .target = RelativeTarget(kWorkbookPart, SummarySheetPart()) },
    };
    const std::uint32_t receiptCount = receipts ? expenseCount : 0;
    for (std::uint32_t k = 1; k <= receiptCount; ++k) {
        // Receipt 1 gets rId3 and sheet 2, after the styles and the summary.
        relationships.push_back(
            { .id = k + 2, .type = kWorksheetRelationship, .target = RelativeTarget(kWorkbookPart, ReceiptSheetPart(k)) });
    }
    return relationships;
}

// Ids need to be unique only within one relationships part, so each receipt sheet can use id 1 for
// its drawing.
RelationshipList ReceiptSheetRelationships(std::uint32_t k)
{
    return { { .id = 1,
        .type = kDrawingRelationship,
        .target = RelativeTarget(ReceiptSheetPart(k), DrawingPart(k)),
        .close = EmptyClose::Slash } };
}

// The second link of the chain: receipt 3 leads from sheet 4 to drawing 3, and from there to image
// 3.
RelationshipList ReceiptDrawingRelationships(std::uint32_t k)
{
    return { { .id = 1,
        .type = kImageRelationship,
        .target = RelativeTarget(DrawingPart(k), ImagePart(k)),
        .close = EmptyClose::Slash } };
}

} // namespace fdx
