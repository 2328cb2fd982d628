#include "ChartWorkbookParts.h"
#include "OpenXmlNames.h"
#include "PackageElements.h"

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
