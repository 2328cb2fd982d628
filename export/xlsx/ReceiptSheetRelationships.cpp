#include "DataWorkbookParts.h"
#include "OpenXmlNames.h"
#include "PackageElements.h"

namespace fdx {

void WriteReceiptSheetRelationships(XmlEmitter& xml, std::uint32_t k)
{
    xml.Declaration(XmlDeclaration::Plain);
    RelationshipsStart(xml);
    RelationshipElement(
        xml, u"rId1", kDrawingRelationship, QStringLiteral("../drawings/drawing%1.xml").arg(k), EmptyClose::Slash);
    xml.EndTag(u"Relationships");
}

} // namespace fdx
