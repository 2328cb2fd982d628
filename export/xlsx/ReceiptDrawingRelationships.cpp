/*
 * Writes the single relationship of receipt drawing `k`: rId1, which the drawing embeds, leads to
 * image `k`, relative to the drawing's folder.
 */
#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteReceiptDrawingRelationships(XmlEmitter& xml, std::uint32_t k)
{
    xml.Declaration(XmlDeclaration::Plain);
    RelationshipsStart(xml);
    RelationshipElement(xml, u"rId1", kImageRelationship, QStringLiteral("../media/image%1.jpeg").arg(k), EmptyClose::Slash);
    xml.EndTag(u"Relationships");
}

} // namespace fdx
