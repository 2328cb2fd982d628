/*
 * Checks how part names in the package are turned into relationship part names, relative link
 * targets, folders and absolute names. The functions work on strings alone, so the tests need no
 * files or fixture. A wrong result here would leave links in a workbook that readers cannot
 * follow.
 */
#include "export/xlsx/PartNames.h"

#include "export/xlsx/tests/XlsxTestSupport.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(PartNamesTest, RelationshipsPartSitsBesideItsSource)
{
    // The file name moves into a _rels folder beside the source and gains the ending .rels. The
    // package root has no file name, which leaves the bare .rels.
    const struct {
        QString source;
        const char16_t* expected;
    } cases[] = {
        { QString::fromUtf16(kPackageRoot), u"_rels/.rels" },
        { QString::fromUtf16(kWorkbookPart), u"xl/_rels/workbook.xml.rels" },
        { WorksheetPart(12), u"xl/worksheets/_rels/sheet12.xml.rels" },
        { DrawingPart(3), u"xl/drawings/_rels/drawing3.xml.rels" },
        { QString::fromUtf16(kChartsheetPart), u"xl/chartsheets/_rels/sheet1.xml.rels" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelationshipsPart(c.source), QString::fromUtf16(c.expected)) << c.source;
}

TEST(PartNamesTest, RelativeTargetClimbsOutOfTheSourceFolder)
{
    // Shared leading folders are dropped and each source folder left over becomes one step up:
    // from xl/worksheets to xl/drawings only xl is shared, so the target starts with one climb.
    const struct {
        QString source;
        QString target;
        const char16_t* expected;
    } cases[] = {
        { QString::fromUtf16(kWorkbookPart), QString::fromUtf16(kStylesPart), u"styles.xml" },
        { QString::fromUtf16(kWorkbookPart), WorksheetPart(2), u"worksheets/sheet2.xml" },
        { WorksheetPart(8), DrawingPart(7), u"../drawings/drawing7.xml" },
        { DrawingPart(7), ImagePart(7), u"../media/image7.jpeg" },
        { QString::fromUtf16(kChartPart), QString::fromUtf16(kWorkbookPart), u"../workbook.xml" },
        { QString::fromUtf16(kContentTypesPart), QString::fromUtf16(kChartPart), u"xl/charts/chart1.xml" },
        // Folders are compared whole: "xl/charts" is not inside "xl/chart".
        { u"xl/chart/a.xml"_qs, u"xl/charts/b.xml"_qs, u"../charts/b.xml" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativeTarget(c.source, c.target), QString::fromUtf16(c.expected)) << c.source << c.target;
}

TEST(PartNamesTest, FolderAndAbsoluteName)
{
    EXPECT_EQ(FolderOf(kWorkbookPart), u"xl/"_qs);
    EXPECT_EQ(FolderOf(RelationshipsPart(kPackageRoot)), u"_rels/"_qs);
    EXPECT_EQ(FolderOf(ImagePart(1)), u"xl/media/"_qs);
    // A part at the top of the package has an empty folder, without a slash.
    EXPECT_EQ(FolderOf(kContentTypesPart), QString());
    EXPECT_EQ(AbsolutePartName(kWorkbookPart), u"/xl/workbook.xml"_qs);
    EXPECT_EQ(AbsolutePartName(DrawingPart(1)), u"/xl/drawings/drawing1.xml"_qs);
}

} // namespace
} // namespace fdx
