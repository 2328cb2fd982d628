/*
 * Sends the fixed parts of a chart workbook to temporary files, one per call, by handing
 * WriteTempPart the part's name and a callback that emits its XML. Where a part is just a list of
 * content types or relationships, the callback builds the list and passes it to the shared list
 * writer. The calls share the one m_output, so they must run one after another, and each returns
 * WriteTempPart's result for the caller to check.
 */
#include "export/xlsx/ChartPartWriter.h"

#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/TempPart.h"

namespace fdx {

// Keeps its own copy of the name, because WriteWorkbook reads it later, when the view may be gone.
ChartPartWriter::ChartPartWriter(QStringView sheetName)
    : m_sheetName(sheetName.toString())
{
}

HRESULT ChartPartWriter::WriteContentTypes()
{
    return WriteTempPart(m_output, kContentTypesPart, [](XmlEmitter& xml) { WriteContentTypesPart(xml, ChartContentTypes()); });
}

HRESULT ChartPartWriter::WriteRootRelationships()
{
    return WriteTempPart(
        m_output, RelationshipsPart(kPackageRoot), [](XmlEmitter& xml) { WriteRelationshipsPart(xml, PackageRelationships()); });
}

HRESULT ChartPartWriter::WriteStyles()
{
    return WriteTempPart(m_output, kStylesPart, WriteChartStyles);
}

HRESULT ChartPartWriter::WriteWorkbook()
{
    return WriteTempPart(m_output, kWorkbookPart, [this](XmlEmitter& xml) { WriteChartWorkbook(xml, m_sheetName); });
}

HRESULT ChartPartWriter::WriteWorkbookRelationships()
{
    return WriteTempPart(m_output, RelationshipsPart(kWorkbookPart),
        [](XmlEmitter& xml) { WriteRelationshipsPart(xml, ChartWorkbookRelationships()); });
}

HRESULT ChartPartWriter::WriteChartsheet()
{
    // Without the qualifier the name would find this member instead of the free function.
    return WriteTempPart(m_output, kChartsheetPart, fdx::WriteChartsheet);
}

HRESULT ChartPartWriter::WriteChartsheetRelationships()
{
    return WriteTempPart(m_output, RelationshipsPart(kChartsheetPart),
        [](XmlEmitter& xml) { WriteRelationshipsPart(xml, ChartsheetRelationships()); });
}

HRESULT ChartPartWriter::WriteDrawing()
{
    return WriteTempPart(m_output, ChartDrawingPart(), WriteChartDrawing);
}

HRESULT ChartPartWriter::WriteDrawingRelationships()
{
    return WriteTempPart(m_output, RelationshipsPart(ChartDrawingPart()),
        [](XmlEmitter& xml) { WriteRelationshipsPart(xml, ChartDrawingRelationships()); });
}

} // namespace fdx
