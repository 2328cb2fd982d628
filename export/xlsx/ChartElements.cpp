/*
 * Writes the opening element and the cached data points that the chart parts share.
 */
#include "export/xlsx/ChartElements.h"
#include "export/xlsx/OpenXmlNames.h"

namespace fdx {

// The element is left open; the caller must close it after the chart's content.
void ChartSpaceStart(XmlEmitter& xml)
{
    xml.StartTag(u"c:chartSpace",
        { { u"xmlns:a", kDrawingMlNamespace }, { u"xmlns:c", kChartNamespace }, { u"xmlns:r", kRelationshipsNamespace } });
}

// Nothing compares this count with the points written, so the caller must keep them equal.
void PointCount(XmlEmitter& xml, std::size_t count)
{
    xml.EmptyElement(u"c:ptCount", { { u"val", QString::number(count) } }, EmptyClose::Slash);
}

void Point(XmlEmitter& xml, std::size_t index, QStringView value)
{
    xml.StartTag(u"c:pt", { { u"idx", QString::number(index) } });
    xml.TextElement(u"c:v", value);
    xml.EndTag(u"c:pt");
}

} // namespace fdx
