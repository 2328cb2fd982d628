/*
 * Emits the workbook part, which lists one sheet under the caller's name.
 */
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteChartWorkbook(XmlEmitter& xml, QStringView sheetName)
{
    xml.Declaration(XmlDeclaration::Plain);
    StartWithSixNamespaces(xml, u"workbook");
    xml.EmptyElement(u"fileVersion", { { u"appName", u"xlMobile" } });
    xml.StartTag(u"sheets");
    // The r:id must match the id that the workbook's relationships give the chart sheet; sheetId
    // is a separate numbering.
    xml.EmptyElement(u"sheet", { { u"name", sheetName }, { u"sheetId", u"1" }, { u"r:id", u"rId1" } });
    xml.EndTag(u"sheets");
    xml.EmptyElement(u"definedNames");
    xml.EndTag(u"workbook");
}

} // namespace fdx
