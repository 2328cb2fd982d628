/*
 * Emits the chart sheet's relationships as one entry, which ties rId1, the id in the sheet's
 * drawing element, to the drawing part.
 */
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteChartsheetRelationships(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    RelationshipsStart(xml);
    RelationshipElement(xml, u"rId1", kDrawingRelationship, u"/xl/drawings/drawing1.xml", EmptyClose::Slash);
    xml.Text(u" ");
    xml.EndTag(u"Relationships");
}

} // namespace fdx
