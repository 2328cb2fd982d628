/*
 * Emits the chart sheet, which holds one view and a reference to its drawing; rId1 is looked up in
 * the chart sheet's own relationships, not in the workbook's.
 */
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

void WriteChartsheet(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    StartWithSixNamespaces(xml, u"chartsheet");
    xml.StartTag(u"sheetViews");
    xml.EmptyElement(u"sheetView", { { u"workbookViewId", u"0" } });
    xml.EndTag(u"sheetViews");
    xml.EmptyElement(u"drawing", { { u"r:id", u"rId1" } });
    xml.EndTag(u"chartsheet");
}

} // namespace fdx
