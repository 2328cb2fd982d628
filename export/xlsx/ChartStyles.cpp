/*
 * Emits the style sheet of the chart workbook, whose single cell format points at entry 0 of the
 * fonts, fills and borders. The tables stand in the order that the SpreadsheetML schema sets:
 * number formats, fonts, fills, borders, cell formats.
 */
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/PackageElements.h"
#include "export/xlsx/StyleElements.h"

namespace fdx {

namespace {

void Fonts(XmlEmitter& xml)
{
    xml.StartTag(u"fonts");
    FontElement(xml, false);
    xml.EndTag(u"fonts");
}

void Fills(XmlEmitter& xml)
{
    // A fillId is a position in this list, from 0 for none to 4 for FFFF0000, so a new fill
    // belongs at the end.
    xml.StartTag(u"fills");
    PatternFillElement(xml, u"none");
    PatternFillElement(xml, u"gray125");
    SolidFillElement(xml, u"FFCCCCFF");
    SolidFillElement(xml, u"FF00FFFF");
    SolidFillElement(xml, u"FFFF0000");
    xml.EndTag(u"fills");
}

void CellXfs(XmlEmitter& xml)
{
    xml.StartTag(u"cellXfs");
    xml.EmptyElement(u"xf", { { u"numFmtId", u"0" }, { u"fontId", u"0" }, { u"fillId", u"0" }, { u"borderId", u"0" } });
    xml.EndTag(u"cellXfs");
}

} // namespace

void WriteChartStyles(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    StartWithSixNamespaces(xml, u"styleSheet");
    xml.EmptyElement(u"numFmts");
    xml.Text(u" ");
    Fonts(xml);
    Fills(xml);
    BordersElement(xml);
    CellXfs(xml);
    xml.EndTag(u"styleSheet");
}

} // namespace fdx
