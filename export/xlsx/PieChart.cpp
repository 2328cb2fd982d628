#include "export/xlsx/ChartElements.h"
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/DecimalText.h"

#include <algorithm>
#include <iterator>

namespace fdx {

namespace {

constexpr char16_t kUnknownLabel[] = u"[Unknown]";

// The first four slices are red, green, blue and yellow, and the palette repeats after them:
// every slice names its colour, because not every viewer varies the colours of slices that
// name none.
constexpr const char16_t* kSliceColours[] = { u"FF0000", u"00FF00", u"0000FF", u"FFFF00" };
constexpr std::size_t kPaletteSize = std::size(kSliceColours);

// A pie closes on itself, so the last slice touches the first; when the palette would paint
// both red, the last takes the next colour and the two stay apart.
QStringView SliceColour(std::size_t index, std::size_t count)
{
    const bool meetsFirst = count > kPaletteSize && index == count - 1 && index % kPaletteSize == 0;
    return kSliceColours[(index + (meetsFirst ? 1 : 0)) % kPaletteSize];
}

void DPt(XmlEmitter& xml, std::size_t index, QStringView rgb)
{
    xml.StartTag(u"c:dPt");
    xml.EmptyElement(u"c:idx", { { u"val", QString::number(index) } });
    xml.StartTag(u"c:spPr");
    xml.StartTag(u"a:solidFill");
    xml.EmptyElement(u"a:srgbClr", { { u"val", rgb } });
    xml.EndTag(u"a:solidFill");
    xml.StartTag(u"a:ln", { { u"w", u"12700" } });
    xml.EmptyElement(u"a:noFill");
    xml.EndTag(u"a:ln");
    xml.EndTag(u"c:spPr");
    xml.EndTag(u"c:dPt");
}

void DLbls(XmlEmitter& xml)
{
    xml.StartTag(u"c:dLbls");
    xml.EmptyElement(u"c:showPercent", { { u"val", u"1" } });
    xml.EndTag(u"c:dLbls");
}

void Categories(XmlEmitter& xml, const std::vector<PieSlice>& slices)
{
    xml.StartTag(u"c:cat");
    xml.StartTag(u"c:strLit");
    PointCount(xml, slices.size());
    for (std::size_t j = 0; j < slices.size(); ++j)
        Point(xml, j, slices[j].label.isEmpty() ? QStringView(kUnknownLabel) : QStringView(slices[j].label));
    xml.EndTag(u"c:strLit");
    xml.EndTag(u"c:cat");
}

void Values(XmlEmitter& xml, const std::vector<PieSlice>& slices)
{
    xml.StartTag(u"c:val");
    xml.StartTag(u"c:numLit");
    PointCount(xml, slices.size());
    for (std::size_t j = 0; j < slices.size(); ++j)
        Point(xml, j, HundredthsText(slices[j].hundredths));
    xml.EndTag(u"c:numLit");
    xml.EndTag(u"c:val");
}

void Ser(XmlEmitter& xml, const std::vector<PieSlice>& slices)
{
    xml.StartTag(u"c:ser");
    xml.EmptyElement(u"c:idx", { { u"val", u"0" } });
    xml.EmptyElement(u"c:order", { { u"val", u"0" } });
    // The palette's four points are written even for fewer slices, as the charts always had them.
    const std::size_t points = std::max(slices.size(), kPaletteSize);
    for (std::size_t i = 0; i < points; ++i)
        DPt(xml, i, SliceColour(i, slices.size()));
    DLbls(xml);
    Categories(xml, slices);
    Values(xml, slices);
    xml.EndTag(u"c:ser");
}

void PlotArea(XmlEmitter& xml, const std::vector<PieSlice>& slices)
{
    xml.StartTag(u"c:plotArea");
    xml.StartTag(u"c:pieChart");
    xml.EmptyElement(u"c:varyColors", { { u"val", u"1" } });
    Ser(xml, slices);
    xml.EndTag(u"c:pieChart");
    xml.EmptyElement(u"c:spPr");
    xml.EndTag(u"c:plotArea");
}

void Legend(XmlEmitter& xml)
{
    xml.StartTag(u"c:legend");
    xml.EmptyElement(u"c:legendPos", { { u"val", u"b" } });
    xml.EmptyElement(u"c:spPr");
    xml.EndTag(u"c:legend");
}

} // namespace

void WritePieChart(XmlEmitter& xml, const std::vector<PieSlice>& slices)
{
    xml.Declaration(XmlDeclaration::Plain);
    ChartSpaceStart(xml);
    xml.StartTag(u"c:chart");
    PlotArea(xml, slices);
    Legend(xml);
    xml.EmptyElement(u"c:plotVisOnly", { { u"val", u"1" } });
    xml.EndTag(u"c:chart");
    xml.StartTag(u"c:spPr");
    xml.StartTag(u"a:solidFill");
    xml.EmptyElement(u"a:srgbClr", { { u"val", u"FFFFFF" } });
    xml.EndTag(u"a:solidFill");
    xml.EndTag(u"c:spPr");
    xml.EndTag(u"c:chartSpace");
}

} // namespace fdx
