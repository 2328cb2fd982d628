#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteDataRootRelationships(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    RelationshipsStart(xml);
    RelationshipElement(xml, u"rId1", kOfficeDocumentRelationship, u"/xl/workbook.xml", EmptyClose::BlankSlash);
    xml.EndTag(u"Relationships");
}

} // namespace fdx
