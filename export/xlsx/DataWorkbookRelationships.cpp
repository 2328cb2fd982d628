/*
 * Emits the relationships of the data workbook: the styles, the summary and, when receipts are
 * wanted, one worksheet per expense, with targets relative to the workbook's folder.
 */
#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteDataWorkbookRelationships(XmlEmitter& xml, std::uint32_t expenseCount, bool receipts)
{
    xml.Declaration(XmlDeclaration::Plain);
    RelationshipsStart(xml);
    RelationshipElement(xml, u"rId1", kStylesRelationship, u"styles.xml", EmptyClose::BlankSlash);
    RelationshipElement(xml, u"rId2", kWorksheetRelationship, u"worksheets/sheet1.xml", EmptyClose::BlankSlash);
    if (receipts) {
        // Here j counts from 0, so the first receipt gets rId3 and sheet2.xml, behind the two
        // fixed ids and the summary's sheet1.xml.
        for (std::uint32_t j = 0; j < expenseCount; ++j) {
            RelationshipElement(xml, QStringLiteral("rId%1").arg(j + 3), kWorksheetRelationship,
                QStringLiteral("worksheets/sheet%1.xml").arg(j + 2), EmptyClose::BlankSlash);
        }
    }
    xml.EndTag(u"Relationships");
}

} // namespace fdx
