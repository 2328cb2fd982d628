/*
 * Emits the workbook part with its list of sheets: the summary first, then, when receipts are
 * wanted, one sheet per expense, named by its number.
 */
#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

namespace {

// Receipt 1 becomes the sheet named 1 with sheetId 2 and rId3. The r:id must match
// DataWorkbookRelationships, where the styles take rId1 and so push the ids one further than the
// sheetIds.
void Sheet(XmlEmitter& xml, std::uint32_t k)
{
    // The blank attribute keeps the two blanks that stand before r:id in this element.
    xml.EmptyElement(u"sheet",
        { { u"name", QString::number(k) }, { u"sheetId", QString::number(k + 1) }, {},
            { u"r:id", QStringLiteral("rId%1").arg(k + 2) } });
}

} // namespace

void WriteDataWorkbook(XmlEmitter& xml, std::uint32_t expenseCount, bool receipts)
{
    xml.Declaration(XmlDeclaration::Plain);
    StartWithSixNamespaces(xml, u"workbook");
    xml.EmptyElement(u"fileVersion", { { u"appName", u"xlMobile" } });
    xml.StartTag(u"sheets");
    xml.EmptyElement(u"sheet", { { u"name", u"Expenses" }, { u"sheetId", u"1" }, { u"r:id", u"rId2" } });
    if (receipts) {
        for (std::uint32_t k = 1; k <= expenseCount; ++k)
            Sheet(xml, k);
    }
    xml.EndTag(u"sheets");
    xml.EndTag(u"workbook");
}

} // namespace fdx
