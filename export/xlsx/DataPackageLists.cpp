#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteDataContentTypes(XmlEmitter& xml, std::uint32_t expenseCount, bool receipts)
{
    xml.Declaration(XmlDeclaration::Plain);
    TypesStart(xml);
    OverrideElement(xml, u"/xl/styles.xml", kStylesContentType, EmptyClose::BlankSlash);
    DefaultElement(xml, u"jpeg", kJpegContentType);
    DefaultElement(xml, u"rels", kRelationshipsContentType);
    DefaultElement(xml, u"xml", kXmlContentType);
    OverrideElement(xml, u"/xl/workbook.xml", kWorkbookContentType, EmptyClose::BlankSlash);
    if (receipts) {
        for (std::uint32_t i = 1; i <= expenseCount; ++i)
            OverrideElement(xml, QStringLiteral("/xl/drawings/drawing%1.xml").arg(i), kDrawingContentType, EmptyClose::Slash);
    }
    const std::uint32_t sheets = receipts ? expenseCount + 1 : 1;
    for (std::uint32_t sheet = 1; sheet <= sheets; ++sheet)
        OverrideElement(xml, QStringLiteral("/xl/worksheets/sheet%1.xml").arg(sheet), kWorksheetContentType, EmptyClose::Slash);
    xml.EndTag(u"Types");
}

} // namespace fdx
