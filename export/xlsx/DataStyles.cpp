/*
 * Emits the style sheet of the data workbook. Cell formats refer to fonts, fills and borders by
 * position, and the sheets refer to the cell formats by position in turn, so an entry put in the
 * middle of a table shifts the meaning of the numbers after it. New entries therefore belong at
 * the end. Number formats are the exception, being found by their numFmtId.
 */
#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/PackageElements.h"
#include "export/xlsx/StyleElements.h"

namespace fdx {

namespace {

void NumFmts(XmlEmitter& xml)
{
    xml.StartTag(u"numFmts");
    // The order of these two does not matter, but the ids must be the ones that CellXfs passes on:
    // 101 for dates and 91 for amounts.
    xml.EmptyElement(u"numFmt", { { u"numFmtId", u"101" }, { u"formatCode", u"mm/dd/yy" } });
    xml.EmptyElement(u"numFmt", { { u"numFmtId", u"91" }, { u"formatCode", u"\"$\"#,##0.00" } });
    xml.EndTag(u"numFmts");
}

// Font 0 serves the default, regular and receipt styles, font 1 the bold ones.
void Fonts(XmlEmitter& xml)
{
    xml.StartTag(u"fonts");
    FontElement(xml, false);
    FontElement(xml, true);
    xml.EndTag(u"fonts");
}

// The three like entries put the solid fill at index 3, where the bold styles look for it, while
// the regular styles use index 2. With one entry fewer, fillId 3 would point past the end.
void Fills(XmlEmitter& xml)
{
    xml.StartTag(u"fills");
    for (int i = 0; i < 3; ++i)
        PatternFillElement(xml, u"none");
    SolidFillElement(xml, u"FF00FFFF");
    xml.EndTag(u"fills");
}

// The cell styles that the sheets' s attributes number: 0 default, 1 dates, 2 amounts,
// 3 texts, 4 to 6 the header and total cells, 7 information rows, 8 sub-totals, 9 the
// receipt cell.
void StyleDefault(XmlEmitter& xml)
{
    xml.EmptyElement(u"xf", { { u"numFmtId", u"0" }, { u"fontId", u"0" }, { u"fillId", u"0" }, { u"borderId", u"0" } });
}

// Shared by styles 1 and 2, which differ only in their number format.
void StyleRegular(XmlEmitter& xml, QStringView numFmtId)
{
    xml.EmptyElement(u"xf",
        { { u"numFmtId", numFmtId }, { u"fontId", u"0" }, { u"fillId", u"2" }, { u"borderId", u"1" },
            { u"applyNumberFormat", u"1" }, { u"applyFill", u"1" }, { u"applyBorder", u"1" } });
}

void StyleRegularText(XmlEmitter& xml)
{
    xml.EmptyElement(u"xf",
        { { u"numFmtId", u"0" }, { u"fontId", u"0" }, { u"fillId", u"2" }, { u"borderId", u"1" }, { u"applyFill", u"1" },
            { u"applyBorder", u"1" } });
}

void StyleBold(XmlEmitter& xml, QStringView numFmtId)
{
    xml.EmptyElement(u"xf",
        { { u"numFmtId", numFmtId }, { u"fontId", u"1" }, { u"fillId", u"3" }, { u"borderId", u"2" },
            { u"applyNumberFormat", u"1" }, { u"applyFont", u"1" }, { u"applyFill", u"1" }, { u"applyBorder", u"1" } });
}

// Leaves out applyNumberFormat, since number format 0 is the general one.
void StyleBoldText(XmlEmitter& xml)
{
    xml.EmptyElement(u"xf",
        { { u"numFmtId", u"0" }, { u"fontId", u"1" }, { u"fillId", u"3" }, { u"borderId", u"2" }, { u"applyFont", u"1" },
            { u"applyFill", u"1" }, { u"applyBorder", u"1" } });
}

// Alignment is a child element, so this format needs a start and an end tag where the others are
// empty elements.
void StyleReceiptCell(XmlEmitter& xml)
{
    xml.StartTag(u"xf",
        { { u"numFmtId", u"0" }, { u"fontId", u"0" }, { u"fillId", u"0" }, { u"borderId", u"0" }, { u"xfId", u"0" },
            { u"applyAlignment", u"1" } });
    xml.EmptyElement(u"alignment", { { u"horizontal", u"left" }, { u"vertical", u"top" } });
    xml.EndTag(u"xf");
}

// The order of the calls sets the style numbers. A cell with s = 2 gets the third entry: number
// format 91, font 0, fill 2 and border 1. Styles 3 and 7 look alike, as do 5 and 8, yet each needs
// its own entry because the sheets number them separately.
void CellXfs(XmlEmitter& xml)
{
    xml.StartTag(u"cellXfs");
    StyleDefault(xml);
    StyleRegular(xml, u"101");
    StyleRegular(xml, u"91");
    StyleRegularText(xml);
    StyleBold(xml, u"101");
    StyleBold(xml, u"91");
    StyleBoldText(xml);
    StyleRegularText(xml);
    StyleBold(xml, u"91");
    StyleReceiptCell(xml);
    xml.EndTag(u"cellXfs");
}

} // namespace

void WriteDataStyles(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    StartWithSixNamespaces(xml, u"styleSheet");
    NumFmts(xml);
    Fonts(xml);
    Fills(xml);
    BordersElement(xml);
    CellXfs(xml);
    xml.EndTag(u"styleSheet");
}

} // namespace fdx
