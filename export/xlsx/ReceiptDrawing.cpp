/*
 * Writes the drawing that lays one receipt picture over its sheet. The content is the same for
 * each receipt: the picture is reached through rId1, and its size follows from the cell it is
 * anchored to.
 */
#include "export/xlsx/DataWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"

namespace fdx {

namespace {

// Writes one corner of the anchor. Columns and rows count from 0, and the schema fixes the order
// of the four elements.
void Marker(XmlEmitter& xml, QStringView name, QStringView col, QStringView row, QStringView rowOff)
{
    xml.StartTag(name);
    xml.TextElement(u"xdr:col", col);
    xml.TextElement(u"xdr:colOff", u"0");
    xml.TextElement(u"xdr:row", row);
    xml.TextElement(u"xdr:rowOff", rowOff);
    xml.EndTag(name);
}

void NvPicPr(XmlEmitter& xml)
{
    xml.StartTag(u"xdr:nvPicPr");
    xml.EmptyElement(u"xdr:cNvPr", { { u"id", u"2" }, { u"name", u"Picture 1" }, { u"descr", u"image0.jpeg" } });
    xml.StartTag(u"xdr:cNvPicPr");
    xml.EmptyElement(u"a:picLocks", { { u"noChangeAspect", u"1" } });
    xml.EndTag(u"xdr:cNvPicPr");
    xml.EndTag(u"xdr:nvPicPr");
}

void BlipFill(XmlEmitter& xml)
{
    xml.StartTag(u"xdr:blipFill");
    // rId1 must match the id that WriteReceiptDrawingRelationships gives the image.
    xml.EmptyElement(u"a:blip", { { u"xmlns:r", kRelationshipsNamespace }, { u"r:embed", u"rId1" } });
    // Stretches the picture over its whole frame, so the column width and row height of the sheet
    // decide how large it appears.
    xml.StartTag(u"a:stretch");
    xml.EmptyElement(u"a:fillRect");
    xml.EndTag(u"a:stretch");
    xml.EndTag(u"xdr:blipFill");
}

void SpPr(XmlEmitter& xml)
{
    xml.StartTag(u"xdr:spPr");
    xml.StartTag(u"a:xfrm");
    xml.EmptyElement(u"a:off", { { u"x", u"0" }, { u"y", u"0" } });
    xml.EndTag(u"a:xfrm");
    xml.StartTag(u"a:prstGeom", { { u"prst", u"rect" } });
    xml.EmptyElement(u"a:avLst");
    xml.EndTag(u"a:prstGeom");
    xml.EndTag(u"xdr:spPr");
}

void Pic(XmlEmitter& xml)
{
    xml.StartTag(u"xdr:pic");
    NvPicPr(xml);
    BlipFill(xml);
    SpPr(xml);
    xml.EndTag(u"xdr:pic");
}

} // namespace

// The picture anchored on cell A1, reaching just past its lower edge.
void WriteReceiptDrawing(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::BlankBeforeEnd);
    xml.StartTag(u"xdr:wsDr", { { u"xmlns:xdr", kSpreadsheetDrawingNamespace }, { u"xmlns:a", kDrawingMlNamespace } });
    // With oneCell the picture moves with its cell but is not resized with it.
    xml.StartTag(u"xdr:twoCellAnchor", { { u"editAs", u"oneCell" } });
    Marker(xml, u"xdr:from", u"0", u"0", u"0");
    // Column 1, row 1 is cell B2: the corner lies on the right edge of A1 and 38100 EMU, or 3
    // points at 12700 each, below its lower edge.
    Marker(xml, u"xdr:to", u"1", u"1", u"38100");
    Pic(xml);
    xml.EmptyElement(u"xdr:clientData");
    xml.EndTag(u"xdr:twoCellAnchor");
    xml.EndTag(u"xdr:wsDr");
}

} // namespace fdx
