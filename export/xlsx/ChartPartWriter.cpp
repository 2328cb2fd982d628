#include "export/xlsx/ChartPartWriter.h"

#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/TempPart.h"

namespace fdx {

ChartPartWriter::ChartPartWriter(QStringView sheetName)
    : m_sheetName(sheetName.toString())
{
}

HRESULT ChartPartWriter::WriteContentTypes()
{
    return WriteTempPart(m_output, kChartContentTypesPart, WriteChartContentTypes);
}

HRESULT ChartPartWriter::WriteRootRelationships()
{
    return WriteTempPart(m_output, kChartRootRelationshipsPart, WriteChartRootRelationships);
}

HRESULT ChartPartWriter::WriteStyles()
{
    return WriteTempPart(m_output, kChartStylesPart, WriteChartStyles);
}

HRESULT ChartPartWriter::WriteWorkbook()
{
    return WriteTempPart(m_output, kChartWorkbookPart, [this](XmlEmitter& xml) { WriteChartWorkbook(xml, m_sheetName); });
}

HRESULT ChartPartWriter::WriteWorkbookRelationships()
{
    return WriteTempPart(m_output, kChartWorkbookRelationshipsPart, WriteChartWorkbookRelationships);
}

HRESULT ChartPartWriter::WriteChartsheet()
{
    return WriteTempPart(m_output, kChartsheetPart, fdx::WriteChartsheet);
}

HRESULT ChartPartWriter::WriteChartsheetRelationships()
{
    return WriteTempPart(m_output, kChartsheetRelationshipsPart, fdx::WriteChartsheetRelationships);
}

HRESULT ChartPartWriter::WriteDrawing()
{
    return WriteTempPart(m_output, kChartDrawingPart, WriteChartDrawing);
}

HRESULT ChartPartWriter::WriteDrawingRelationships()
{
    return WriteTempPart(m_output, kChartDrawingRelationshipsPart, WriteChartDrawingRelationships);
}

} // namespace fdx
