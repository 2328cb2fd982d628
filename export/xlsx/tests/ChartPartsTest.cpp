/*
 * Compares the parts of a chart workbook, character for character, with XML written out by hand.
 * Apart from the colour test, a test runs a writer through EmitPart and sets the result against
 * kDeclaration plus the strings that Xml() joins with nothing between them. Spacing therefore
 * counts, down to a blank after a tag or a missing one before a closing slash. The parts refer to
 * one another by ids such as rId1, so changing an id in one test calls for the matching change in
 * another. The pie tests share PieChartText for whole parts and SliceColours for the data points
 * alone.
 */
#include "export/xlsx/ChartWorkbookParts.h"

#include "export/xlsx/tests/ExpectedXml.h"
#include "export/xlsx/tests/XlsxTestSupport.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace fdx {
namespace {

// The expected parts are laid out one element per line, as the XML reads; clang-format
// would pack them.
// clang-format off

using test::EmitPart;
using test::kDeclaration;
using test::Xml;

TEST(ChartPartsTest, ContentTypes)
{
    // The Default entries go by file extension, so a part whose type is more specific than
    // application/xml, such as the chartsheet, needs an Override under its absolute name. Two of
    // the literals have no comma between them and become one string, which changes nothing because
    // Xml() adds no separator.
    const QString expected = kDeclaration
        + Xml({
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">",
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" />",
                "<Default Extension=\"xml\" ContentType=\"application/xml\" />"
                    "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\" />",
                "<Override PartName=\"/xl/chartsheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml\" />",
                "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\" />",
                "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\" />",
                "<Override PartName=\"/xl/charts/chart1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\" />",
                "</Types>",
            });
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteContentTypesPart(xml, ChartContentTypes()); }), expected);
}

TEST(ChartPartsTest, Relationships)
{
    // An id holds only within its own list, so each list starts again at rId1. The ids are tied to
    // the parts that use them: rId1 is the chartsheet for WriteChartWorkbook, the drawing for
    // WriteChartsheet and the chart for WriteChartDrawing.
    const struct {
        RelationshipList relationships;
        // A target with a leading slash counts from the package root, one without it from the
        // folder of the part that owns the list. So chartsheets/sheet1.xml, seen from
        // /xl/workbook.xml, is the /xl/chartsheets/sheet1.xml that ChartContentTypes declares.
        QString expected;
    } cases[] = {
        { PackageRelationships(),
            kDeclaration
                + Xml({
                        FDX_RELATIONSHIPS "<Relationship Id=\"rId1\" Type=\"" FDX_REL_TYPE("officeDocument") "\" Target=\"/xl/workbook.xml\" />",
                        "</Relationships>",
                    }) },
        { ChartWorkbookRelationships(),
            kDeclaration
                + Xml({
                        FDX_RELATIONSHIPS,
                        "<Relationship Id=\"rId1\" Type=\"" FDX_REL_TYPE("chartsheet") "\" Target=\"chartsheets/sheet1.xml\" />",
                        "<Relationship Id=\"rId2\" Type=\"" FDX_REL_TYPE("styles") "\" Target=\"styles.xml\" />",
                        "</Relationships>",
                    }) },
        { ChartsheetRelationships(),
            kDeclaration
                + Xml({
                        FDX_RELATIONSHIPS,
                        "<Relationship Id=\"rId1\" Type=\"" FDX_REL_TYPE("drawing") "\" Target=\"/xl/drawings/drawing1.xml\"/> ",
                        "</Relationships>",
                    }) },
        { ChartDrawingRelationships(),
            kDeclaration
                + Xml({
                        FDX_RELATIONSHIPS,
                        "<Relationship Id=\"rId1\" Type=\"" FDX_REL_TYPE("chart") "\" Target=\"/xl/charts/chart1.xml\" />",
                        "</Relationships>",
                    }) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmitPart([&](XmlEmitter& xml) { WriteRelationshipsPart(xml, c.relationships); }), c.expected);
}

TEST(ChartPartsTest, Styles)
{
    // Fonts, fills and borders are referred to by position, counted from 0, so their order matters
    // as much as their content. The single cell format takes entry 0 of each: Tahoma 10, no fill
    // and an empty border.
    const QString expected = kDeclaration
        + Xml({
                "<styleSheet " FDX_SIX_NAMESPACES ">",
                "<numFmts /> ",
                "<fonts><font><name val=\"Tahoma\" /><charset val=\"0\" /><family val=\"0\" /><sz val=\"10.0\" /><color rgb=\"FF000000\" /></font></fonts>",
                "<fills>",
                "<fill><patternFill patternType=\"none\" /></fill>",
                "<fill><patternFill patternType=\"gray125\" /></fill>",
                "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFCCCCFF\" /></patternFill></fill>",
                "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF00FFFF\" /></patternFill></fill>",
                "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFF0000\" /></patternFill></fill>",
                "</fills>",
                "<borders>",
                "<border />",
                "<border><left style=\"thin\"><color rgb=\"FF000000\" /></left><right style=\"thin\"><color rgb=\"FF000000\" /></right>"
                    "<top style=\"thin\"><color rgb=\"FF000000\" /></top></border>",
                "<border><left style=\"thin\"><color rgb=\"FF000000\" /></left><right style=\"thin\"><color rgb=\"FF000000\" /></right>"
                    "<top style=\"thin\"><color rgb=\"FF000000\" /></top><bottom style=\"thin\"><color rgb=\"FF000000\" /></bottom></border>",
                "</borders>",
                "<cellXfs>",
                "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" />",
                "</cellXfs>",
                "</styleSheet>",
            });
    EXPECT_EQ(EmitPart(WriteChartStyles), expected);
}

TEST(ChartPartsTest, WorkbookNamesTheSheetOfTheKind)
{
    // Two names prove that the sheet name comes from the caller while the rest of the part stays
    // the same.
    for (const char* name : { "By Category", "Expense Trends" }) {
        // The arg() call binds to the sheet line alone, before the pieces are joined, so %1 is
        // looked for only there.
        const QString expected = kDeclaration
            + Xml({
                    "<workbook " FDX_SIX_NAMESPACES ">",
                    "<fileVersion appName=\"xlMobile\" />",
                    "<sheets>",
                })
            + QStringLiteral("<sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\" />").arg(QString::fromLatin1(name))
            + Xml({
                    "</sheets>",
                    "<definedNames />",
                    "</workbook>",
                });
        EXPECT_EQ(EmitPart([&](XmlEmitter& xml) { WriteChartWorkbook(xml, QString::fromLatin1(name)); }), expected);
    }
}

TEST(ChartPartsTest, ChartsheetAndDrawing)
{
    // The rId1 here is resolved by ChartsheetRelationships, which points it at the drawing.
    EXPECT_EQ(EmitPart(WriteChartsheet),
        kDeclaration
            + Xml({
                    "<chartsheet " FDX_SIX_NAMESPACES ">",
                    "<sheetViews>",
                    "<sheetView workbookViewId=\"0\" />",
                    "</sheetViews>",
                    "<drawing r:id=\"rId1\" />",
                    "</chartsheet>",
                }));
    // The extent is in EMUs, 914400 to the inch, so the chart is about 9.48 by 6.35 inches. The
    // inner a:ext stays 0 by 0, and the size comes from the absolute anchor.
    EXPECT_EQ(EmitPart(WriteChartDrawing),
        kDeclaration
            + Xml({
                    "<xdr:wsDr " FDX_SIX_NAMESPACES ">",
                    "<xdr:absoluteAnchor>",
                    "<xdr:pos x=\"0\" y=\"0\" /> ",
                    "<xdr:ext cx=\"8667750\" cy=\"5810250\" /> ",
                    "<xdr:graphicFrame>",
                    "<xdr:nvGraphicFramePr><xdr:cNvPr id=\"0\" name=\"Chart name\" /><xdr:cNvGraphicFramePr /></xdr:nvGraphicFramePr>",
                    "<xdr:xfrm><a:off x=\"0\" y=\"0\" /><a:ext cx=\"0\" cy=\"0\" /></xdr:xfrm>",
                    "<a:graphic><a:graphicData uri=\"" FDX_NS_C "\"><c:chart r:id=\"rId1\" /></a:graphicData></a:graphic>",
                    "</xdr:graphicFrame>",
                    "<xdr:clientData /> ",
                    "</xdr:absoluteAnchor>",
                    "</xdr:wsDr>",
                }));
}

// Shared by the column and the pie charts, which declare just these three namespaces instead of
// the FDX_SIX_NAMESPACES set of the other parts. It is a plain C string so that it can stand in
// the list passed to Xml().
const char* const kChartSpace = "<c:chartSpace xmlns:a=\"" FDX_NS_A "\" xmlns:c=\"" FDX_NS_C "\" xmlns:r=\"" FDX_NS_R "\">";

TEST(ChartPartsTest, ColumnChart)
{
    // The labels run from April to March, so the writer has to keep the order of the array and
    // cannot fall back on calendar order.
    MonthColumns columns;
    const char* labels[] = { "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar" };
    for (int j = 0; j < 12; ++j) {
        columns.labels[j] = QString::fromLatin1(labels[j]);
        // Only the last month has a value, which catches a writer that stops one short or shifts
        // values against labels. It is expected as a bare 4, whereas the pie chart writes its
        // amounts with two decimals.
        columns.values[j] = j == 11 ? 4 : 0;
    }
    QString categories = QStringLiteral("<c:ptCount val=\"12\"/>");
    QString values = QStringLiteral("<c:ptCount val=\"12\"/>");
    for (int j = 0; j < 12; ++j) {
        categories += QStringLiteral("<c:pt idx=\"%1\"><c:v>%2</c:v></c:pt>").arg(j).arg(QString::fromLatin1(labels[j]));
        values += QStringLiteral("<c:pt idx=\"%1\"><c:v>%2</c:v></c:pt>").arg(j).arg(j == 11 ? 4 : 0);
    }
    // The axis ids have to agree in three places: the bar chart lists 1 and 2, the category axis
    // is 1 and crosses 2, and the value axis is 2 and crosses 1.
    const QString expected = kDeclaration
        + Xml({
                kChartSpace,
                "<c:chart><c:title><c:tx><c:rich><a:bodyPr /><a:p><a:r>",
                "<a:t>Expenses by Month</a:t>",
                "</a:r></a:p></c:rich></c:tx><c:spPr /></c:title>",
                "<c:plotArea><c:barChart>",
                "<c:barDir val=\"col\" />",
                "<c:ser><c:idx val=\"0\" /><c:order val=\"0\" /><c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></c:spPr>",
                "<c:cat><c:strLit>",
            })
        + categories + Xml({
                "</c:strLit></c:cat>",
                "<c:val><c:numLit>",
            }) + values
        + Xml({
                "</c:numLit></c:val>",
                "</c:ser>",
                "<c:axId val=\"1\" />",
                "<c:axId val=\"2\" />",
                "</c:barChart><c:catAx><c:axId val=\"1\" /><c:scaling />",
                "<c:axPos val=\"l\" /><c:majorTickMark val=\"none\" /><c:minorTickMark val=\"none\" />",
                "<c:spPr />",
                "<c:crossAx val=\"2\" /></c:catAx><c:valAx>",
                "<c:axId val=\"2\" /><c:scaling />",
                "<c:axPos val=\"b\" />",
                "<c:majorTickMark val=\"none\" />",
                "<c:minorTickMark val=\"none\" />",
                "<c:majorGridlines />",
                "<c:spPr /><c:crossAx val=\"1\" /></c:valAx>",
                "<c:spPr /></c:plotArea><c:plotVisOnly val=\"1\" /></c:chart><c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/>",
                "</a:solidFill></c:spPr></c:chartSpace>",
            });
    EXPECT_EQ(EmitPart([&](XmlEmitter& xml) { WriteColumnChart(xml, columns); }), expected);
}

// Builds the whole expected pie part around two ready-made fragments, each of which brings its own
// c:ptCount and points. The four c:dPt entries are fixed, because a pie of up to four slices gets
// all four colours however few slices it has; a larger pie would need more entries than this text
// holds.
QString PieChartText(const QString& categories, const QString& values)
{
    return kDeclaration
        + Xml({
                kChartSpace,
                "<c:chart><c:plotArea><c:pieChart><c:varyColors val=\"1\" /><c:ser><c:idx val=\"0\" /><c:order val=\"0\" /><c:dPt>",
                "<c:idx val=\"0\" /><c:spPr><a:solidFill><a:srgbClr val=\"FF0000\" /></a:solidFill>",
                "<a:ln w=\"12700\"><a:noFill /></a:ln></c:spPr></c:dPt><c:dPt><c:idx val=\"1\" /><c:spPr><a:solidFill><a:srgbClr val=\"00FF00\" /></a:solidFill>",
                "<a:ln w=\"12700\"><a:noFill /></a:ln></c:spPr></c:dPt><c:dPt><c:idx val=\"2\" /><c:spPr><a:solidFill><a:srgbClr val=\"0000FF\" /></a:solidFill>",
                "<a:ln w=\"12700\"><a:noFill /></a:ln></c:spPr></c:dPt><c:dPt><c:idx val=\"3\" /><c:spPr><a:solidFill><a:srgbClr val=\"FFFF00\" /></a:solidFill>",
                "<a:ln w=\"12700\"><a:noFill /></a:ln></c:spPr></c:dPt><c:dLbls><c:showPercent val=\"1\" /></c:dLbls><c:cat><c:strLit>",
            })
        + categories + Xml({"</c:strLit></c:cat><c:val><c:numLit>"}) + values
        + Xml({
                "</c:numLit></c:val></c:ser></c:pieChart><c:spPr /></c:plotArea><c:legend><c:legendPos val=\"b\" /><c:spPr /></c:legend>"
                    "<c:plotVisOnly val=\"1\" /></c:chart><c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\" /></a:solidFill></c:spPr></c:chartSpace>",
            });
}

TEST(ChartPartsTest, PieChartNamesEmptyTextsUnknownAndEscapes)
{
    // Amounts are in hundredths, so 401 becomes 4.01, 1000 becomes 10.00 and -150 keeps its sign
    // as -1.50. The null name has to turn into [Unknown], and the third name has characters that
    // would break the XML unless escaped.
    const std::vector<PieSlice> slices
        = { { QStringLiteral("Meals"), 401 }, { QString(), 1000 }, { QStringLiteral("R&D <x>"), -150 } };
    const QString expected = PieChartText(QStringLiteral("<c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>Meals</c:v></c:pt>"
                                                         "<c:pt idx=\"1\"><c:v>[Unknown]</c:v></c:pt>"
                                                         "<c:pt idx=\"2\"><c:v>R&amp;D &lt;x&gt;</c:v></c:pt>"),
        QStringLiteral("<c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>4.01</c:v></c:pt>"
                       "<c:pt idx=\"1\"><c:v>10.00</c:v></c:pt>"
                       "<c:pt idx=\"2\"><c:v>-1.50</c:v></c:pt>"));
    EXPECT_EQ(EmitPart([&](XmlEmitter& xml) { WritePieChart(xml, slices); }), expected);
}

TEST(ChartPartsTest, PieChartWithoutSlicesHasZeroCounts)
{
    // An empty pie still yields a complete part: both counts are 0, no points follow, and the four
    // colour entries remain.
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WritePieChart(xml, {}); }),
        PieChartText(QStringLiteral("<c:ptCount val=\"0\"/>"), QStringLiteral("<c:ptCount val=\"0\"/>")));
}

// clang-format on

// The colour of each data point of a pie, in order; every data point must also name its own
// index.
QStringList SliceColours(const QString& chart)
{
    // Matches a complete data point, including the outline without fill, so one that differs in
    // any detail is not matched and shows up in the count below.
    static const QRegularExpression dPt(QStringLiteral("<c:dPt><c:idx val=\"(\\d+)\" /><c:spPr><a:solidFill><a:srgbClr val=\""
                                                       "([0-9A-F]{6})\" /></a:solidFill><a:ln w=\"12700\"><a:noFill /></a:ln>"
                                                       "</c:spPr></c:dPt>"));
    QStringList colours;
    for (const QRegularExpressionMatch& match : dPt.globalMatch(chart)) {
        // The size before the append is the position of this match, so the first data point must
        // carry index 0, the next 1, and so on without gaps or repeats.
        EXPECT_EQ(match.captured(1), QString::number(colours.size())) << chart;
        colours << match.captured(2);
    }
    // Compares the raw number of opening tags with the matches; a data point the pattern did not
    // recognise would otherwise be dropped silently.
    EXPECT_EQ(chart.count(QStringLiteral("<c:dPt>")), colours.size()) << chart;
    return colours;
}

// Every slice has a colour of its own: red, green, blue and yellow, then again from red. A
// last slice that would meet the first one in red takes green, so the two never merge.
TEST(ChartPartsTest, PieChartColoursEverySlice)
{
    const QString r = QStringLiteral("FF0000");
    const QString g = QStringLiteral("00FF00");
    const QString b = QStringLiteral("0000FF");
    const QString y = QStringLiteral("FFFF00");
    // Colours go by index modulo 4. With 5 slices the last has index 4, which would be red beside
    // the red slice 0, so green is expected; 9 slices do the same at index 8. With 6, index 4
    // stays red because another slice follows it. Below four slices the list is still four long.
    const struct {
        std::size_t slices;
        QStringList colours;
    } cases[] = {
        { 0, { r, g, b, y } },
        { 3, { r, g, b, y } },
        { 4, { r, g, b, y } },
        { 5, { r, g, b, y, g } },
        { 6, { r, g, b, y, r, g } },
        { 7, { r, g, b, y, r, g, b } },
        { 8, { r, g, b, y, r, g, b, y } },
        { 9, { r, g, b, y, r, g, b, y, g } },
    };
    for (const auto& c : cases) {
        std::vector<PieSlice> slices(c.slices);
        for (std::size_t j = 0; j < c.slices; ++j)
            slices[j] = { QStringLiteral("Slice %1").arg(j), 100 };
        const QString chart = EmitPart([&](XmlEmitter& xml) { WritePieChart(xml, slices); });
        // Joined into one string, so that a failure prints both colour lists in full along with
        // the slice count.
        EXPECT_EQ(SliceColours(chart).join(u' ').toStdString(), c.colours.join(u' ').toStdString()) << c.slices;
    }
}

} // namespace
} // namespace fdx
