/*
 * Writes the relationships of the drawing, whose single entry leads from the rId1 used in the
 * drawing to the chart part.
 */
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteChartDrawingRelationships(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    RelationshipsStart(xml);
    RelationshipElement(xml, u"rId1", kChartRelationship, u"/xl/charts/chart1.xml", EmptyClose::BlankSlash);
    xml.EndTag(u"Relationships");
}

} // namespace fdx
