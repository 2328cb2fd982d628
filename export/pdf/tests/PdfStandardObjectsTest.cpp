/*
 * Checks the fonts, page tree, resources and page dictionaries that tie a document together by
 * object number. Each test sets the writer's next number by hand, since the objects refer to each
 * other by numbers fixed in advance and not by looking them up. The writer also carries the font
 * count: writing a font raises it, and the resources list as many fonts as it says.
 */
#include "export/pdf/PdfStandardObjects.h"

#include "export/pdf/tests/PdfTestSupport.h"

namespace fdx {
namespace {

using test::WriterOnBuffer;

TEST(PdfStandardObjectsTest, FontObjectNamesTheFontAndItsEncoding)
{
    WriterOnBuffer out;
    out.writer().nextObjectNumber = 3;
    std::uint32_t number = 0;
    // Index 4 selects the base font and 1 becomes the name F1, which the resources use for the
    // same font.
    ASSERT_EQ(WriteFontObject(out.writer(), 4, 1, number), S_OK);
    EXPECT_EQ(number, 3u);
    EXPECT_EQ(out.writer().fontCount, 1u);
    EXPECT_EQ(out.take(),
        QByteArray("3 0 obj\r\n<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n/BaseFont /Times-Roman\r\n"
                   "/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n"));
}

TEST(PdfStandardObjectsTest, FontIndexOutsideTheStandardFontsFails)
{
    WriterOnBuffer out;
    std::uint32_t number = 0;
    EXPECT_EQ(WriteFontObject(out.writer(), 12, 1, number), E_FAIL);
    EXPECT_TRUE(out.take().isEmpty());
    // A refused font must not be counted, or the resources would name a font that has no object.
    EXPECT_EQ(out.writer().fontCount, 0u);
}

TEST(PdfStandardObjectsTest, PageTreeListsSummaryThenDetailPages)
{
    // Summary pages lie 3 object numbers apart and detail pages 5: from 9 the second summary page
    // is 12, from 14 the second detail page is 19. The count is the sum of both kinds. Without
    // detail pages firstDetail is ignored, as 12 and 17 show.
    struct Case {
        std::uint32_t firstSummary, summaryPages, firstDetail, detailPages;
        const char* kids;
        const char* count;
    };
    const Case cases[] = {
        { 7, 1, 12, 0, "/Kids [ 7 0 R  ]", "/Count 1" },
        { 9, 2, 17, 0, "/Kids [ 9 0 R 12 0 R  ]", "/Count 2" },
        { 9, 1, 14, 2, "/Kids [ 9 0 R 14 0 R 19 0 R  ]", "/Count 3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kids);
        WriterOnBuffer out;
        out.writer().nextObjectNumber = 2;
        std::uint32_t number = 0;
        ASSERT_EQ(WritePagesObject(out.writer(), c.firstSummary, c.summaryPages, c.firstDetail, c.detailPages, number), S_OK);
        EXPECT_EQ(number, 2u);
        // Each kid ends with a space and the closing bracket brings its own, hence the two spaces.
        EXPECT_EQ(out.take(),
            "2 0 obj\r\n<<\r\n" + QByteArray(c.kids) + "\r\n" + c.count
                + "\r\n/Type /Pages\r\n/MediaBox [ 0 0 612 792 ]\r\n>>\r\nendobj\r\n");
    }
}

TEST(PdfStandardObjectsTest, ResourcesNameLogoReceiptsAndFonts)
{
    WriterOnBuffer out;
    out.writer().nextObjectNumber = 6;
    // Set by hand in place of writing two fonts; with the first font object at 3 they are listed
    // as 3 and 4.
    out.writer().fontCount = 2;
    std::uint32_t number = 0;
    ASSERT_EQ(WriteResourcesObject(out.writer(), 6, 12, 2, 3, true, number), S_OK);
    EXPECT_EQ(number, 6u);
    // The logo is object 7, right after the resources object 6. Receipt images start at 12 and go
    // up by 5, the same step as the detail pages they belong to.
    EXPECT_EQ(out.take(),
        QByteArray("6 0 obj\r\n<<\r\n/ProcSet [ /PDF /Text /ImageC]\r\n"
                   "/XObject << /ImgLogo 7 0 R /Img1 12 0 R /Img2 17 0 R  >>\r\n"
                   "/Font << /F1 3 0 R\r\n/F2 4 0 R\r\n>>\r\n>>\r\nendobj\r\n"));
}

TEST(PdfStandardObjectsTest, ResourcesWithoutImagesKeepAnEmptyImageList)
{
    WriterOnBuffer out;
    out.writer().nextObjectNumber = 6;
    std::uint32_t number = 0;
    ASSERT_EQ(WriteResourcesObject(out.writer(), 6, 10, 0, 3, false, number), S_OK);
    // The font count was left at 0, so the font list is empty too, but both dictionaries must
    // still be there.
    EXPECT_TRUE(out.take().contains("/XObject <<  >>\r\n/Font << >>\r\n"));
}

// The image list grows by 13 to 20 bytes a receipt; the dictionary is as long as its lists,
// far past the 2048 bytes it once was limited to.
TEST(PdfStandardObjectsTest, ResourcesNameEveryReceiptImage)
{
    // The last image is number 12 + 5 * (detailPages - 1): for 120 pages 12 + 595 = 607, for 20000
    // pages 100007.
    const struct {
        std::uint32_t detailPages;
        const char* lastImage;
    } cases[] = { { 120, "/Img120 607 0 R  >>" }, { 300, "/Img300 1507 0 R  >>" }, { 20000, "/Img20000 100007 0 R  >>" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detailPages);
        WriterOnBuffer out;
        out.writer().nextObjectNumber = 6;
        out.writer().fontCount = 2;
        std::uint32_t number = 0;
        ASSERT_EQ(WriteResourcesObject(out.writer(), 6, 12, c.detailPages, 3, true, number), S_OK);
        EXPECT_EQ(number, 6u);
        const QByteArray written = out.take();
        EXPECT_TRUE(
            written.startsWith("6 0 obj\r\n<<\r\n/ProcSet [ /PDF /Text /ImageC]\r\n/XObject << /ImgLogo 7 0 R /Img1 12 0 R "));
        EXPECT_TRUE(written.endsWith(QByteArray(c.lastImage) + "\r\n/Font << /F1 3 0 R\r\n/F2 4 0 R\r\n>>\r\n>>\r\nendobj\r\n"));
        // One name for each receipt and one for the logo, so 121 for 120 pages; /ImageC in the
        // ProcSet does not match the searched text.
        EXPECT_EQ(written.count("/Img"), static_cast<qsizetype>(c.detailPages) + 1);
    }
}

TEST(PdfStandardObjectsTest, PageDictionariesNameContentsAndResources)
{
    WriterOnBuffer out;
    PdfWriter& writer = out.writer();
    writer.nextObjectNumber = 7;
    // The caller gives only the writer, yet the page names parent 2 and resources 6, so those
    // objects must carry these numbers. Its contents are the object after it, 8.
    ASSERT_EQ(WriteSummaryPageObject(writer), S_OK);
    EXPECT_EQ(out.take(),
        QByteArray("7 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 2 0 R\r\n/Contents 8 0 R\r\n/Resources 6 0 R\r\n"
                   ">>\r\nendobj\r\n"));
    writer.nextObjectNumber = 14;
    // Here parent 2, resources 6 and the page's own number 14 are passed in; the contents are
    // again the next object, 15. The own number must match the writer's next one, or the reference
    // would point to the wrong object.
    ASSERT_EQ(WriteDetailPageObject(writer, 2, 6, 14), S_OK);
    EXPECT_EQ(out.take(),
        QByteArray("14 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 2 0 R\r\n/Contents 15 0 R\r\n/Resources 6 0 R\r\n"
                   ">>\r\nendobj\r\n"));
}

} // namespace
} // namespace fdx
