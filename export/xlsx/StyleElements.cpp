/*
 * Emits font, fill and border fragments for a workbook's styles part. Each public function writes
 * one complete element, so the caller supplies the surrounding lists and keeps their order. Cell
 * formats refer to these elements by position, which makes that order part of the result.
 */
#include "export/xlsx/StyleElements.h"

namespace fdx {

namespace {

// The colour is a child element, so the side needs a start and an end tag; FF is the opaque alpha
// before black.
void ThinSide(XmlEmitter& xml, QStringView side)
{
    xml.StartTag(side, { { u"style", u"thin" } });
    xml.EmptyElement(u"color", { { u"rgb", u"FF000000" } });
    xml.EndTag(side);
}

void ThinBorder(XmlEmitter& xml, bool bottom)
{
    xml.StartTag(u"border");
    ThinSide(xml, u"left");
    ThinSide(xml, u"right");
    ThinSide(xml, u"top");
    if (bottom)
        ThinSide(xml, u"bottom");
    xml.EndTag(u"border");
}

} // namespace

void FontElement(XmlEmitter& xml, bool bold)
{
    xml.StartTag(u"font");
    xml.EmptyElement(u"name", { { u"val", u"Tahoma" } });
    xml.EmptyElement(u"charset", { { u"val", u"0" } });
    xml.EmptyElement(u"family", { { u"val", u"0" } });
    xml.EmptyElement(u"sz", { { u"val", u"10.0" } });
    xml.EmptyElement(u"color", { { u"rgb", u"FF000000" } });
    if (bold)
        xml.EmptyElement(u"b", { { u"val", u"1" } });
    xml.EndTag(u"font");
}

void PatternFillElement(XmlEmitter& xml, QStringView patternType)
{
    xml.StartTag(u"fill");
    xml.EmptyElement(u"patternFill", { { u"patternType", patternType } });
    xml.EndTag(u"fill");
}

void SolidFillElement(XmlEmitter& xml, QStringView rgb)
{
    xml.StartTag(u"fill");
    xml.StartTag(u"patternFill", { { u"patternType", u"solid" } });
    xml.EmptyElement(u"fgColor", { { u"rgb", rgb } });
    xml.EndTag(u"patternFill");
    xml.EndTag(u"fill");
}

// The positions are the border indexes: 0 is none, 1 is open at the bottom, 2 is closed.
// Reordering them would change the borders of existing cell formats.
void BordersElement(XmlEmitter& xml)
{
    xml.StartTag(u"borders");
    xml.EmptyElement(u"border");
    ThinBorder(xml, false);
    ThinBorder(xml, true);
    xml.EndTag(u"borders");
}

} // namespace fdx
