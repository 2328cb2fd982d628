/*
 * Emits the chart part for the column chart: a title, one series of twelve columns and two axes.
 * WriteColumnChart opens the chart space and calls Title and PlotArea; PlotArea passes the columns
 * down through BarChart and Ser to Categories and Values. The labels and amounts are written into
 * the part as literals, so the chart refers to no worksheet cells. The helpers open and close
 * their own elements, so the order of the calls is the order of the XML.
 */
#include "export/xlsx/ChartElements.h"
#include "export/xlsx/ChartWorkbookParts.h"
#include "export/xlsx/DecimalText.h"

namespace fdx {

namespace {

void Title(XmlEmitter& xml)
{
    xml.StartTag(u"c:title");
    xml.StartTag(u"c:tx");
    xml.StartTag(u"c:rich");
    xml.EmptyElement(u"a:bodyPr");
    xml.StartTag(u"a:p");
    xml.StartTag(u"a:r");
    xml.TextElement(u"a:t", u"Expenses by Month");
    xml.EndTag(u"a:r");
    xml.EndTag(u"a:p");
    xml.EndTag(u"c:rich");
    xml.EndTag(u"c:tx");
    xml.EmptyElement(u"c:spPr");
    xml.EndTag(u"c:title");
}

// DrawingML takes six hex digits here, without the alpha pair that leads the colours in the style
// sheets, such as FFFF0000.
void SolidFill(XmlEmitter& xml, QStringView rgb)
{
    xml.StartTag(u"a:solidFill");
    xml.EmptyElement(u"a:srgbClr", { { u"val", rgb } }, EmptyClose::Slash);
    xml.EndTag(u"a:solidFill");
}

void Categories(XmlEmitter& xml, const MonthColumns& columns)
{
    xml.StartTag(u"c:cat");
    xml.StartTag(u"c:strLit");
    PointCount(xml, columns.labels.size());
    for (std::size_t j = 0; j < columns.labels.size(); ++j)
        Point(xml, j, columns.labels[j]);
    xml.EndTag(u"c:strLit");
    xml.EndTag(u"c:cat");
}

// Value j belongs to label j, since both lists are numbered from 0 in array order: with Jul in
// labels[0] and 120 in values[0], the first column stands for Jul at 120. An amount of 0 still
// writes its point, so the count stays twelve.
void Values(XmlEmitter& xml, const MonthColumns& columns)
{
    xml.StartTag(u"c:val");
    xml.StartTag(u"c:numLit");
    PointCount(xml, columns.values.size());
    for (std::size_t j = 0; j < columns.values.size(); ++j)
        Point(xml, j, DecimalText(columns.values[j]));
    xml.EndTag(u"c:numLit");
    xml.EndTag(u"c:val");
}

void Ser(XmlEmitter& xml, const MonthColumns& columns)
{
    xml.StartTag(u"c:ser");
    xml.EmptyElement(u"c:idx", { { u"val", u"0" } });
    xml.EmptyElement(u"c:order", { { u"val", u"0" } });
    xml.StartTag(u"c:spPr");
    SolidFill(xml, u"FF0000");
    xml.EndTag(u"c:spPr");
    Categories(xml, columns);
    Values(xml, columns);
    xml.EndTag(u"c:ser");
}

void BarChart(XmlEmitter& xml, const MonthColumns& columns)
{
    xml.StartTag(u"c:barChart");
    xml.EmptyElement(u"c:barDir", { { u"val", u"col" } });
    Ser(xml, columns);
    // These ids tie the columns to the two axes that PlotArea writes afterwards, so both places
    // must use the same numbers.
    xml.EmptyElement(u"c:axId", { { u"val", u"1" } });
    xml.EmptyElement(u"c:axId", { { u"val", u"2" } });
    xml.EndTag(u"c:barChart");
}

// The id is the axis's own number and crosses is the number of the axis it meets.
void Axis(XmlEmitter& xml, QStringView name, QStringView id, QStringView position, QStringView crosses, bool gridlines)
{
    xml.StartTag(name);
    xml.EmptyElement(u"c:axId", { { u"val", id } });
    xml.EmptyElement(u"c:scaling");
    xml.EmptyElement(u"c:axPos", { { u"val", position } });
    xml.EmptyElement(u"c:majorTickMark", { { u"val", u"none" } });
    xml.EmptyElement(u"c:minorTickMark", { { u"val", u"none" } });
    if (gridlines)
        xml.EmptyElement(u"c:majorGridlines");
    xml.EmptyElement(u"c:spPr");
    xml.EmptyElement(u"c:crossAx", { { u"val", crosses } });
    xml.EndTag(name);
}

void PlotArea(XmlEmitter& xml, const MonthColumns& columns)
{
    xml.StartTag(u"c:plotArea");
    BarChart(xml, columns);
    // The two axes name each other: 1 crosses 2 and 2 crosses 1.
    Axis(xml, u"c:catAx", u"1", u"l", u"2", false);
    Axis(xml, u"c:valAx", u"2", u"b", u"1", true);
    xml.EmptyElement(u"c:spPr");
    xml.EndTag(u"c:plotArea");
}

} // namespace

void WriteColumnChart(XmlEmitter& xml, const MonthColumns& columns)
{
    xml.Declaration(XmlDeclaration::Plain);
    ChartSpaceStart(xml);
    xml.StartTag(u"c:chart");
    Title(xml);
    PlotArea(xml, columns);
    xml.EmptyElement(u"c:plotVisOnly", { { u"val", u"1" } });
    xml.EndTag(u"c:chart");
    xml.StartTag(u"c:spPr");
    // This fill is for the whole chart space, not the plot area, because it stands after c:chart
    // has closed.
    SolidFill(xml, u"FFFFFF");
    xml.EndTag(u"c:spPr");
    xml.EndTag(u"c:chartSpace");
}

} // namespace fdx
