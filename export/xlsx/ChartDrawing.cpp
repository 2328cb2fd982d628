/*
 * Writes the drawing part that places one chart on the chart sheet. WriteChartDrawing() opens the
 * root and the anchor, and the helpers nest the frame inside them; each helper closes what it
 * opens, so the order of calls is the order of the elements in the file.
 */
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/OpenXmlNames.h"
#include "export/xlsx/PackageElements.h"

namespace fdx {

namespace {

void NvGraphicFramePr(XmlEmitter& xml)
{
    xml.StartTag(u"xdr:nvGraphicFramePr");
    xml.EmptyElement(u"xdr:cNvPr", { { u"id", u"0" }, { u"name", u"Chart name" } });
    xml.EmptyElement(u"xdr:cNvGraphicFramePr");
    xml.EndTag(u"xdr:nvGraphicFramePr");
}

void Xfrm(XmlEmitter& xml)
{
    xml.StartTag(u"xdr:xfrm");
    xml.EmptyElement(u"a:off", { { u"x", u"0" }, { u"y", u"0" } });
    xml.EmptyElement(u"a:ext", { { u"cx", u"0" }, { u"cy", u"0" } });
    xml.EndTag(u"xdr:xfrm");
}

// The frame holds no chart data, only the id rId1, which has to match the id in the drawing's
// relationships.
void Graphic(XmlEmitter& xml)
{
    xml.StartTag(u"a:graphic");
    xml.StartTag(u"a:graphicData", { { u"uri", kChartNamespace } });
    xml.EmptyElement(u"c:chart", { { u"r:id", u"rId1" } });
    xml.EndTag(u"a:graphicData");
    xml.EndTag(u"a:graphic");
}

void GraphicFrame(XmlEmitter& xml)
{
    xml.StartTag(u"xdr:graphicFrame");
    NvGraphicFramePr(xml);
    Xfrm(xml);
    Graphic(xml);
    xml.EndTag(u"xdr:graphicFrame");
}

} // namespace

// The chart fills the chart sheet from its top left corner.
void WriteChartDrawing(XmlEmitter& xml)
{
    xml.Declaration(XmlDeclaration::Plain);
    StartWithSixNamespaces(xml, u"xdr:wsDr");
    xml.StartTag(u"xdr:absoluteAnchor");
    xml.EmptyElement(u"xdr:pos", { { u"x", u"0" }, { u"y", u"0" } });
    xml.Text(u" ");
    // The size is in EMU, 9525 to a pixel at 96 pixels per inch: 910 by 610 pixels.
    xml.EmptyElement(u"xdr:ext", { { u"cx", u"8667750" }, { u"cy", u"5810250" } });
    xml.Text(u" ");
    GraphicFrame(xml);
    xml.EmptyElement(u"xdr:clientData");
    xml.Text(u" ");
    xml.EndTag(u"xdr:absoluteAnchor");
    xml.EndTag(u"xdr:wsDr");
}

} // namespace fdx
