/*
 * Exports charts by date and by either field text, then checks the package written to disk. The
 * fixture fixes the clock in March 2009 and collects expenses in memory; chartPart exports them to
 * one output path and returns the chart part, whose label and value caches are compared with
 * strings built by Points. Where Python with openpyxl is present, the same file is loaded once
 * more by that reader. The fixed clock is shared state outside the fixture, so TearDown has to
 * take it back.
 */
#include "export/xlsx/ExportXlsxChart.h"

#include "export/xlsx/tests/ExportTestSupport.h"
#include "export/xlsx/tests/XlsxTestSupport.h"
#include "platform/SystemTime.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace fdx {
namespace {

using test::EntryData;
using test::EntryNames;
using test::MakeExpense;
using test::ReadFileBytes;
using test::ReadStoredZip;

// Takes the workbook path as its one argument and reads the first series of the first chart sheet.
// Categories and values come from literal caches, so a chart that pointed at cells instead would
// make the script fail. Each colour is printed as the slice index and its RGB text, for example "4
// FF0000".
const char* const kReadChartWorkbook = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
chart = wb.chartsheets[0]._charts[0]
series = chart.series[0]
print(json.dumps({"sheets": wb.sheetnames, "chartsheets": [sheet.title for sheet in wb.chartsheets],
                  "type": type(chart).__name__,
                  "categories": [point.v for point in series.cat.strLit.pt],
                  "values": [point.v for point in series.val.numLit.pt],
                  "colours": ["%d %s" % (point.idx, point.spPr.solidFill.srgbClr) for point in series.dPt]}))
)";

class ExportXlsxChartTest : public test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        output = documentsFolder() + QStringLiteral("/ExpenseChart.XLSX");
        SystemTime march;
        march.year = 2009;
        march.month = 3;
        march.day = 15;
        march.hour = 12;
        // The date chart ends with the current month, so kFromApril matches only while the clock
        // says March.
        SetLocalNowForTesting(march);
    }
    void TearDown() override
    {
        // The clock setting outlives the fixture object; without this reset later tests in the
        // same process would still run in March 2009.
        SetLocalNowForTesting(std::nullopt);
        TempEnvironment::TearDown();
    }

    // Numbers the expenses from 1 in the order they are added. The amount is passed as two
    // integers, 1 and 99 for 1.99, so no binary fraction gets in. The month is handed on
    // unchecked, which lets a test pass 13.
    void add(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t whole, std::int32_t hundredths,
        const char* field1, const char* field2 = "")
    {
        expenses.add(MakeExpense(++m_count,
            { year, month, day, whole, hundredths, QStringLiteral("Vendor"), QString::fromUtf8(field1), QString::fromUtf8(field2),
                {} }));
    }

    // Exports to the shared output path and reads the chart part back from the file. Each call
    // replaces the package of the one before, so checks on output itself see the kind exported
    // last. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString chartPart(ChartKind kind)
    {
        EXPECT_EQ(ExportXlsxChart(expenses.list, output, kind), S_OK);
        return test::DecodePart(EntryData(ReadStoredZip(ReadFileBytes(output)), QStringLiteral("xl/charts/chart1.xml")));
    }

    QString output;
    test::TestList expenses;

private:
    std::uint32_t m_count = 0;
};

QString Points(const QStringList& values)
{
    QString text = QStringLiteral("<c:ptCount val=\"%1\"/>").arg(values.size());
    for (qsizetype j = 0; j < values.size(); ++j)
        text += QStringLiteral("<c:pt idx=\"%1\"><c:v>%2</c:v></c:pt>").arg(j).arg(values[j]);
    return text;
}

const QStringList kFromApril = { u"Apr"_qs, u"May"_qs, u"Jun"_qs, u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Oct"_qs, u"Nov"_qs,
    u"Dec"_qs, u"Jan"_qs, u"Feb"_qs, u"Mar"_qs };

// Run in March, the columns run from April to March; March sums the Marches of every year,
// and 1.99 + 2.02 shows as 4.
TEST_F(ExportXlsxChartTest, ByDateEndsWithTheCurrentMonth)
{
    add(2009, 3, 2, 1, 99, "Meals");
    add(2009, 1, 5, 10, 50, "Hotels");
    add(2008, 12, 31, 7, 0, "Meals");
    add(2008, 3, 20, 2, 2, "Meals");
    const QString chart = chartPart(ChartKind::ByDate);
    EXPECT_TRUE(chart.contains(QStringLiteral("<c:cat><c:strLit>") + Points(kFromApril) + QStringLiteral("</c:strLit></c:cat>")))
        << chart;
    // December 2008 is the ninth column, January 2009 the tenth, and both Marches share the last.
    // 10.50 shows as 10, so rounding halves up would fail here; 1.99 and 2.02 give 4, so the
    // fractions are dropped after adding, since 1 + 2 would give 3.
    const QStringList values
        = { u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"7"_qs, u"10"_qs, u"0"_qs, u"4"_qs };
    EXPECT_TRUE(chart.contains(QStringLiteral("<c:val><c:numLit>") + Points(values) + QStringLiteral("</c:numLit></c:val>")))
        << chart;

    // The list comparison includes the order of the entries in the archive.
    const QList<test::StoredEntry> entries = ReadStoredZip(ReadFileBytes(output));
    EXPECT_EQ(EntryNames(entries),
        QStringList({ u"[Content_Types].xml"_qs, u"xl/styles.xml"_qs, u"xl/workbook.xml"_qs, u"xl/chartsheets/sheet1.xml"_qs,
            u"xl/chartsheets/_rels/sheet1.xml.rels"_qs, u"xl/_rels/workbook.xml.rels"_qs, u"_rels/.rels"_qs,
            u"xl/charts/chart1.xml"_qs, u"xl/drawings/drawing1.xml"_qs, u"xl/drawings/_rels/drawing1.xml.rels"_qs }));
    EXPECT_TRUE(test::TempFolderEntries(programFolder()).isEmpty());
    test::ExpectZipToolsAccept(output);

    const QJsonObject book = test::RunOpenpyxl(kReadChartWorkbook, { output });
    if (book.isEmpty())
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    EXPECT_EQ(book[u"chartsheets"].toArray(), QJsonArray({ u"By Category"_qs }));
    EXPECT_EQ(book[u"type"], u"BarChart"_qs);
    EXPECT_EQ(book[u"categories"].toArray(), QJsonArray::fromStringList(kFromApril));
    EXPECT_EQ(book[u"values"].toArray(), QJsonArray({ 0, 0, 0, 0, 0, 0, 0, 0, 7, 10, 0, 4 }));
}

TEST_F(ExportXlsxChartTest, ByDateFailsForAMonthOutOfRange)
{
    test::WriteFileBytes(output, "previous chart");
    add(2009, 3, 2, 1, 0, "Meals");
    // A valid expense stands beside the one with month 13: a single bad month fails the whole
    // export instead of being left out of the sums.
    add(2009, 13, 2, 1, 0, "Meals");
    EXPECT_EQ(ExportXlsxChart(expenses.list, output, ChartKind::ByDate), E_FAIL);
    EXPECT_EQ(ReadFileBytes(output), QByteArray("previous chart"));
}

// Three expenses with field 1 Meals, empty, Meals make two slices in order of first
// appearance; 1.99 + 2.02 is exactly 4.01.
TEST_F(ExportXlsxChartTest, PieSlicesPerFieldText)
{
    add(2009, 3, 3, 1, 99, "Meals", "Card");
    add(2009, 3, 2, 5, 0, "", "Cash");
    add(2009, 3, 1, 2, 2, "Meals", "Card");
    // The empty field text is labelled [Unknown], and slice values keep two decimals where the
    // date chart shows whole numbers.
    const QString byField1 = chartPart(ChartKind::ByField1);
    EXPECT_TRUE(byField1.contains(Points({ u"Meals"_qs, u"[Unknown]"_qs }) + QStringLiteral("</c:strLit>"))) << byField1;
    EXPECT_TRUE(byField1.contains(Points({ u"4.01"_qs, u"5.00"_qs }) + QStringLiteral("</c:numLit>"))) << byField1;
    // This has to come before the second chartPart call, which overwrites the package.
    test::ExpectZipToolsAccept(output);

    const QJsonObject book = test::RunOpenpyxl(kReadChartWorkbook, { output });
    // No skip here, because the field 2 checks below need no Python.
    if (!book.isEmpty()) {
        EXPECT_EQ(book[u"chartsheets"].toArray(), QJsonArray({ u"Expense Trends"_qs }));
        EXPECT_EQ(book[u"type"], u"PieChart"_qs);
        EXPECT_EQ(book[u"categories"].toArray(), QJsonArray({ u"Meals"_qs, u"[Unknown]"_qs }));
        EXPECT_EQ(book[u"values"].toArray(), QJsonArray({ 4.01, 5.0 }));
    }

    const QString byField2 = chartPart(ChartKind::ByField2);
    EXPECT_TRUE(byField2.contains(Points({ u"Card"_qs, u"Cash"_qs }) + QStringLiteral("</c:strLit>"))) << byField2;
    EXPECT_TRUE(byField2.contains(Points({ u"4.01"_qs, u"5.00"_qs }) + QStringLiteral("</c:numLit>"))) << byField2;
}

TEST_F(ExportXlsxChartTest, EmptyListGivesZerosAndNoSlices)
{
    // Without expenses the date chart still has its twelve columns, all zero, while a pie has no
    // points at all.
    const QString byDate = chartPart(ChartKind::ByDate);
    EXPECT_TRUE(byDate.contains(QStringLiteral("<c:numLit>") + Points(QStringList(12, u"0"_qs)) + QStringLiteral("</c:numLit>")))
        << byDate;
    const QString pie = chartPart(ChartKind::ByField1);
    EXPECT_TRUE(pie.contains(QStringLiteral("<c:strLit><c:ptCount val=\"0\"/></c:strLit>"))) << pie;
    EXPECT_TRUE(pie.contains(QStringLiteral("<c:numLit><c:ptCount val=\"0\"/></c:numLit>"))) << pie;
    test::ExpectZipToolsAccept(output);
}

// Seven slices, seven colours: the four of the palette, then the palette again, so no slice
// is left to a viewer that would paint it like its neighbour.
TEST_F(ExportXlsxChartTest, PieGivesEverySliceAColour)
{
    for (const char* text : { "Meals", "Hotels", "Taxi", "Fuel", "Parking", "Phone", "Books" })
        add(2009, 3, 3, 1, 0, text);
    const QString pie = chartPart(ChartKind::ByField1);
    EXPECT_EQ(pie.count(QStringLiteral("<c:dPt>")), 7) << pie;
    test::ExpectZipToolsAccept(output);

    const QJsonObject book = test::RunOpenpyxl(kReadChartWorkbook, { output });
    if (book.isEmpty())
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    // Slice i takes palette colour i % 4: slice 4 is red again and slice 6 is blue, like slice 2.
    EXPECT_EQ(book[u"colours"].toArray(),
        QJsonArray(
            { u"0 FF0000"_qs, u"1 00FF00"_qs, u"2 0000FF"_qs, u"3 FFFF00"_qs, u"4 FF0000"_qs, u"5 00FF00"_qs, u"6 0000FF"_qs }));
}

// Texts the user typed stay texts in the chart part: markup characters are escaped.
TEST_F(ExportXlsxChartTest, PieLabelsAreEscaped)
{
    add(2009, 3, 3, 1, 0, "R&D <Lab>");
    const QString pie = chartPart(ChartKind::ByField1);
    EXPECT_TRUE(pie.contains(QStringLiteral("<c:v>R&amp;D &lt;Lab&gt;</c:v>"))) << pie;
    // Parsing turns the entities back into characters, so the reader must see the label as it was
    // typed.
    const QJsonObject book = test::RunOpenpyxl(kReadChartWorkbook, { output });
    if (!book.isEmpty()) {
        EXPECT_EQ(book[u"categories"].toArray(), QJsonArray({ u"R&D <Lab>"_qs }));
    }
}

} // namespace
} // namespace fdx
