#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteChartWorkbookRelationships(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    RelationshipsStart(xml);
    RelationshipElement(xml, u"rId1", kChartsheetRelationship, u"chartsheets/sheet1.xml", EmptyClose::BlankSlash);
    RelationshipElement(xml, u"rId2", kStylesRelationship, u"styles.xml", EmptyClose::BlankSlash);
    xml.EndTag(u"Relationships");
}

} // namespace fdx
