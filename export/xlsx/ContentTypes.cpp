#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteChartContentTypes(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    TypesStart(xml);
    DefaultElement(xml, u"rels", kRelationshipsContentType);
    DefaultElement(xml, u"xml", kXmlContentType);
    OverrideElement(xml, u"/xl/workbook.xml", kWorkbookContentType, EmptyClose::BlankSlash);
    OverrideElement(xml, u"/xl/chartsheets/sheet1.xml", kChartsheetContentType, EmptyClose::BlankSlash);
    OverrideElement(xml, u"/xl/styles.xml", kStylesContentType, EmptyClose::BlankSlash);
    OverrideElement(xml, u"/xl/drawings/drawing1.xml", kDrawingContentType, EmptyClose::BlankSlash);
    OverrideElement(xml, u"/xl/charts/chart1.xml", kChartContentType, EmptyClose::BlankSlash);
    xml.EndTag(u"Types");
}

} // namespace fdx
