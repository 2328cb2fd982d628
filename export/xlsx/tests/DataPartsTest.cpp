/*
 * Compares the parts of an expense workbook, character for character, with XML written out by
 * hand: styles, workbook, relationships, content types, and the sheet and drawing of a receipt.
 * The tests agree on one numbering, where the expense sheet comes first and each receipt adds a
 * sheet after it, so its sheet number is one higher than its own. Ids, part names and style
 * indexes cross from one test to another, and changing one of them means changing its partners
 * too. The receipt functions take either a count with a flag or the number of a single receipt.
 */
#include "export/xlsx/DataWorkbookParts.h"

#include "export/xlsx/tests/ExpectedXml.h"
#include "export/xlsx/tests/XlsxTestSupport.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

// The expected parts are laid out one element per line, as the XML reads; clang-format
// would pack them.
// clang-format off

using test::EmitPart;
using test::kBlankDeclaration;
using test::kDeclaration;
using test::Xml;

TEST(DataPartsTest, Styles)
{
    // Everything here is found by position, counted from 0, so an entry inserted in the middle
    // would shift the look of all cells that use a later one. For example, the last of the ten
    // cell formats is index 9, the left and top aligned one that the receipt sheet asks for with
    // s="9". The formats with fontId 1 are bold, on the solid fill 3, inside border 2, which also
    // has a bottom line. Number formats are the exception: they go by numFmtId, 101 or 91.
    const QString expected = kDeclaration
        + Xml({
                "<styleSheet " FDX_SIX_NAMESPACES ">",
                "<numFmts><numFmt numFmtId=\"101\" formatCode=\"mm/dd/yy\" /><numFmt numFmtId=\"91\" formatCode=\"&quot;$&quot;#,##0.00\" /></numFmts>",
                "<fonts>",
                "<font><name val=\"Tahoma\" /><charset val=\"0\" /><family val=\"0\" /><sz val=\"10.0\" /><color rgb=\"FF000000\" /></font>",
                "<font><name val=\"Tahoma\" /><charset val=\"0\" /><family val=\"0\" /><sz val=\"10.0\" /><color rgb=\"FF000000\" /><b val=\"1\" /></font>",
                "</fonts>",
                "<fills>",
                "<fill><patternFill patternType=\"none\" /></fill>",
                "<fill><patternFill patternType=\"none\" /></fill>",
                "<fill><patternFill patternType=\"none\" /></fill>",
                "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF00FFFF\" /></patternFill></fill>",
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
                "<xf numFmtId=\"101\" fontId=\"0\" fillId=\"2\" borderId=\"1\" applyNumberFormat=\"1\" applyFill=\"1\" applyBorder=\"1\" />",
                "<xf numFmtId=\"91\" fontId=\"0\" fillId=\"2\" borderId=\"1\" applyNumberFormat=\"1\" applyFill=\"1\" applyBorder=\"1\" />",
                "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"2\" borderId=\"1\" applyFill=\"1\" applyBorder=\"1\" />",
                "<xf numFmtId=\"101\" fontId=\"1\" fillId=\"3\" borderId=\"2\" applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" />",
                "<xf numFmtId=\"91\" fontId=\"1\" fillId=\"3\" borderId=\"2\" applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" />",
                "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"3\" borderId=\"2\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" />",
                "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"2\" borderId=\"1\" applyFill=\"1\" applyBorder=\"1\" />",
                "<xf numFmtId=\"91\" fontId=\"1\" fillId=\"3\" borderId=\"2\" applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" />",
                "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"top\" /></xf>",
                "</cellXfs>",
                "</styleSheet>",
            });
    EXPECT_EQ(EmitPart(WriteDataStyles), expected);
}

TEST(DataPartsTest, RootRelationships)
{
    // The same PackageRelationships list opens the chart workbook, so a change made for one kind
    // of workbook shows up in the tests of both.
    const QString expected = kDeclaration
        + Xml({
                FDX_RELATIONSHIPS,
                "<Relationship Id=\"rId1\" Type=\"" FDX_REL_TYPE("officeDocument") "\" Target=\"/xl/workbook.xml\" />",
                "</Relationships>",
            });
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteRelationshipsPart(xml, PackageRelationships()); }), expected);
}

TEST(DataPartsTest, WorkbookListsOneSheetPerReceipt)
{
    // The expense sheet takes rId2 because rId1 belongs to the styles in
    // DataWorkbookRelationships. Receipt n is named n and gets sheetId n + 1 and rId n + 2, so
    // receipt 2 has sheetId 3 and rId4. The receipt lines are expected with two blanks before
    // r:id.
    const QString withReceipts = kDeclaration
        + Xml({
                "<workbook " FDX_SIX_NAMESPACES ">",
                "<fileVersion appName=\"xlMobile\" />",
                "<sheets>",
                "<sheet name=\"Expenses\" sheetId=\"1\" r:id=\"rId2\" />",
                "<sheet name=\"1\" sheetId=\"2\"  r:id=\"rId3\" />",
                "<sheet name=\"2\" sheetId=\"3\"  r:id=\"rId4\" />",
                "</sheets>",
                "</workbook>",
            });
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteDataWorkbook(xml, 2, true); }), withReceipts);

    // The count passed is still 2; with the flag off it must have no effect, and only the expense
    // sheet is listed.
    const QString withoutReceipts = kDeclaration
        + Xml({
                "<workbook " FDX_SIX_NAMESPACES ">",
                "<fileVersion appName=\"xlMobile\" />",
                "<sheets>",
                "<sheet name=\"Expenses\" sheetId=\"1\" r:id=\"rId2\" />",
                "</sheets>",
                "</workbook>",
            });
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteDataWorkbook(xml, 2, false); }), withoutReceipts);
}

TEST(DataPartsTest, WorkbookRelationships)
{
    // These ids have to match the r:id values that WriteDataWorkbook gives its sheets: rId2 is
    // sheet1.xml with the expenses, and rId4 is sheet3.xml with the second receipt.
    const QString expected = kDeclaration
        + Xml({
                FDX_RELATIONSHIPS,
                "<Relationship Id=\"rId1\" Type=\"" FDX_REL_TYPE("styles") "\" Target=\"styles.xml\" />",
                "<Relationship Id=\"rId2\" Type=\"" FDX_REL_TYPE("worksheet") "\" Target=\"worksheets/sheet1.xml\" />",
                "<Relationship Id=\"rId3\" Type=\"" FDX_REL_TYPE("worksheet") "\" Target=\"worksheets/sheet2.xml\" />",
                "<Relationship Id=\"rId4\" Type=\"" FDX_REL_TYPE("worksheet") "\" Target=\"worksheets/sheet3.xml\" />",
                "</Relationships>",
            });
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteRelationshipsPart(xml, DataWorkbookRelationships(2, true)); }), expected);
}

TEST(DataPartsTest, ContentTypes)
{
    // This opening is the same with and without receipts, including the jpeg default. Where a line
    // is split over two literals, the first ends in a blank that keeps the attributes apart.
    const char* head[] = {
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">",
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\" />",
        "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\" />",
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" />",
        "<Default Extension=\"xml\" ContentType=\"application/xml\" />",
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\" />",
    };
    QString expectedHead = kDeclaration;
    for (const char* line : head)
        expectedHead += QString::fromUtf8(line);

    // Two receipts need two drawings but three worksheets, since sheet1.xml holds the expenses.
    // All drawings come before the first worksheet.
    const QString withReceipts = expectedHead
        + Xml({
                "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>",
                "<Override PartName=\"/xl/drawings/drawing2.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>",
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>",
                "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>",
                "<Override PartName=\"/xl/worksheets/sheet3.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>",
                "</Types>",
            });
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteContentTypesPart(xml, DataContentTypes(2, true)); }), withReceipts);

    // With the flag off, the count of 2 must add neither drawings nor receipt sheets.
    const QString withoutReceipts = expectedHead
        + Xml({
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>",
                "</Types>",
            });
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteContentTypesPart(xml, DataContentTypes(2, false)); }), withoutReceipts);
}

// A 640 × 480 picture covers A1 at half size: width 45, height 180.
TEST(DataPartsTest, ReceiptSheetIsSizedToHalfThePicture)
{
    // The receipt sheet starts with kBlankDeclaration, as its drawing does, and not with
    // kDeclaration. The cell holds its text inline, so no shared strings part is needed, and the
    // text lies under the picture. The drawing's rId1 is resolved by ReceiptSheetRelationships.
    const QString expected = kBlankDeclaration
        + Xml({
                "<worksheet xmlns=\"" FDX_NS_MAIN "\" xmlns:r=\"" FDX_NS_R "\">",
                "<dimension ref=\"A1\" />",
                "<sheetViews>",
                "<sheetView workbookViewId=\"0\" />",
                "</sheetViews>",
                "<cols><col min=\"1\" max=\"1\" width=\"45\"/></cols>",
                "<sheetData><row r=\"1\" ht=\"180\" customHeight=\"1\" spans=\"1:1\"><c r=\"A1\" s=\"9\" t=\"inlineStr\">"
                    "<is><t>[Unable to view receipt]</t></is></c></row></sheetData>",
                "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\" />",
                "<drawing r:id=\"rId1\" />",
                "</worksheet>",
            });
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteReceiptSheet(xml, { 640, 480 }); }), expected);

    // Row heights are half the pixels times three quarters, cut to a whole number: 234 gives 117,
    // then 87.75, then 87, and 1944 gives 729. The widths need the large picture to pin them down,
    // because dividing by 14 gives the right 45 for 640 and 16 for 234, but 185 instead of 182 for
    // 2592. A picture of one pixel, like one without a size, ends at 0.
    const struct {
        ReceiptInfo receipt;
        const char* cols;
        const char* row;
    } cases[] = {
        { { 0, 0 }, "width=\"0\"/>", "ht=\"0\"" },
        { { 234, 234 }, "width=\"16\"/>", "ht=\"87\"" },
        { { 2592, 1944 }, "width=\"182\"/>", "ht=\"729\"" },
        { { 1, 1 }, "width=\"0\"/>", "ht=\"0\"" },
    };
    for (const auto& c : cases) {
        const QString text = EmitPart([&](XmlEmitter& xml) { WriteReceiptSheet(xml, c.receipt); });
        // The quotes on both sides of the number make the match exact, so 16 cannot be found
        // inside 116 or 160.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cols))) << c.receipt.width;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.row))) << c.receipt.height;
    }
}

TEST(DataPartsTest, ReceiptRelationshipsPointAtTheirDrawingAndImage)
{
    // The receipt number goes into the target names only. Both lists use rId1, as ids are separate
    // for each part, and the targets climb one folder because the sheets and drawings lie in
    // sibling folders of the media.
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteRelationshipsPart(xml, ReceiptSheetRelationships(7)); }),
        kDeclaration
            + Xml({
                    FDX_RELATIONSHIPS,
                    "<Relationship Id=\"rId1\" Type=\"" FDX_REL_TYPE("drawing") "\" Target=\"../drawings/drawing7.xml\"/>",
                    "</Relationships>",
                }));
    EXPECT_EQ(EmitPart([](XmlEmitter& xml) { WriteRelationshipsPart(xml, ReceiptDrawingRelationships(7)); }),
        kDeclaration
            + Xml({
                    FDX_RELATIONSHIPS,
                    "<Relationship Id=\"rId1\" Type=\"" FDX_REL_TYPE("image") "\" Target=\"../media/image7.jpeg\"/>",
                    "</Relationships>",
                }));
}

TEST(DataPartsTest, ReceiptDrawing)
{
    // The writer takes no receipt, so this text is the same for all of them; which picture appears
    // is settled by rId1 in ReceiptDrawingRelationships. The anchor runs from the corner of A1 to
    // the start of the next column and 38100 EMUs, or 3 points, into the next row. The picture
    // therefore gets its size from the column width and row height that WriteReceiptSheet sets.
    const QString expected = kBlankDeclaration
        + Xml({
                "<xdr:wsDr xmlns:xdr=\"" FDX_NS_XDR "\" xmlns:a=\"" FDX_NS_A "\">",
                "<xdr:twoCellAnchor editAs=\"oneCell\">",
                "<xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>",
                "<xdr:to><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>38100</xdr:rowOff></xdr:to>",
                "<xdr:pic>",
                "<xdr:nvPicPr>",
                "<xdr:cNvPr id=\"2\" name=\"Picture 1\" descr=\"image0.jpeg\" />",
                "<xdr:cNvPicPr><a:picLocks noChangeAspect=\"1\" /></xdr:cNvPicPr>",
                "</xdr:nvPicPr>",
                "<xdr:blipFill>",
                "<a:blip xmlns:r=\"" FDX_NS_R "\" r:embed=\"rId1\" />",
                "<a:stretch><a:fillRect /></a:stretch>",
                "</xdr:blipFill>",
                "<xdr:spPr><a:xfrm><a:off x=\"0\" y=\"0\" />",
                "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst /></a:prstGeom></xdr:spPr>",
                "</xdr:pic>",
                "<xdr:clientData />",
                "</xdr:twoCellAnchor>",
                "</xdr:wsDr>",
            });
    EXPECT_EQ(EmitPart(WriteReceiptDrawing), expected);
}

// clang-format on

} // namespace
} // namespace fdx
