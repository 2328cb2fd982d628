/*
 * Writes the single relationship of a receipt sheet: rId1, named by the sheet's drawing element,
 * leads to drawing `k`, though the sheet is numbered k + 1.
 */
#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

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
