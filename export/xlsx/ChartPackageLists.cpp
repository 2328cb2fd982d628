/*
 * Lists the content types of the chart workbook's package and the relationships that lead from the
 * workbook to the chart sheet, on to the drawing and from there to the chart.
 */
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PartNames.h"

namespace fdx {

ContentTypeList ChartContentTypes()
{
    // The defaults go by file extension. The parts named below need an override, since the default
    // for xml would give them only the general type.
    return {
        DefaultContentType(u"rels", kRelationshipsContentType),
        DefaultContentType(u"xml", kXmlContentType),
        OverrideContentType(kWorkbookPart, kWorkbookContentType),
        OverrideContentType(kChartsheetPart, kChartsheetContentType),
        OverrideContentType(kStylesPart, kStylesContentType),
        OverrideContentType(ChartDrawingPart(), kDrawingContentType),
        OverrideContentType(kChartPart, kChartContentType),
    };
}

// Ids need to be unique only within one list, so the other lists can start at 1 again.
RelationshipList ChartWorkbookRelationships()
{
    return {
        { .id = 1, .type = kChartsheetRelationship, .target = RelativeTarget(kWorkbookPart, kChartsheetPart) },
        { .id = 2, .type = kStylesRelationship, .target = RelativeTarget(kWorkbookPart, kStylesPart) },
    };
}

RelationshipList ChartsheetRelationships()
{
    return { { .id = 1,
        .type = kDrawingRelationship,
        .target = AbsolutePartName(ChartDrawingPart()),
        .close = EmptyClose::Slash,
        .blankAfter = true } };
}

RelationshipList ChartDrawingRelationships()
{
    return { { .id = 1, .type = kChartRelationship, .target = AbsolutePartName(kChartPart) } };
}

} // namespace fdx
