/*
 * Covers pictures from their placement on the page to the image objects that hold their data.
 * Placement first scales a picture into its box and then writes the snippet that draws it by name.
 * The object tests embed generated JPEGs from memory and from a file, and check the size read
 * back, the dictionary and the unchanged bytes. Input that cannot be used must fail, and for bytes
 * in memory the writer must be left as it was.
 */
#include "export/pdf/PdfImageObjects.h"
#include "export/pdf/PdfImagePlacement.h"

#include "export/pdf/tests/PdfTestSupport.h"
#include "platform/MallocBlock.h"
#include "tests/fixtures/TempEnvironment.h"

#include <cerrno>
#include <cstring>

namespace fdx {
namespace {

using test::MakeJpeg;
using test::WriterOnBuffer;

TEST(PdfImagePlacementTest, PicturesKeepTheirProportionsInTheirBoxes)
{
    // Receipts fit a box of 120 by 150 and logos one of 250 by 75; the tighter side decides and
    // the other is rounded down. For 480 by 640 the height limits: 480 * 150 / 640 = 112.5, so 112
    // by 150.
    const struct {
        bool logo;
        std::uint32_t width, height, placedWidth, placedHeight;
    } cases[] = {
        { false, 640, 480, 120, 90 },
        { false, 480, 640, 112, 150 },
        { false, 234, 234, 120, 120 },
        { false, 300, 1000, 45, 150 },
        { true, 1000, 300, 250, 75 },
        { true, 500, 300, 125, 75 },
        { true, 1000, 100, 250, 25 },
        { true, 75, 75, 75, 75 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.logo ? "logo " : "receipt ") << c.width << "x" << c.height);
        const PlacedSize size = c.logo ? LogoPlacementSize(c.width, c.height) : ReceiptPlacementSize(c.width, c.height);
        EXPECT_EQ(size.width, c.placedWidth);
        EXPECT_EQ(size.height, c.placedHeight);
    }
}

TEST(PdfImagePlacementTest, SnippetsDrawTheNamedImageScaled)
{
    QByteArray snippet;
    ASSERT_EQ(ReceiptPlacement(3, 640, 480, snippet), S_OK);
    // An image fills a unit square, so the second cm gives it its placed size and the first scales
    // and moves that: 120 by 90 becomes 300 by 225 at 170, 325. The q and Q pair keeps both from
    // affecting later drawing.
    EXPECT_EQ(snippet, QByteArray("q\r\n2.5 0 0 2.5 170 325 cm\r\n120 0 0 90 0 0 cm\r\n/Img3 Do\r\nQ\r\n"));
    // A picture without size is no error but draws nothing. The snippet still holds the previous
    // text here, so this also shows that it is cleared.
    ASSERT_EQ(ReceiptPlacement(1, 0, 0, snippet), S_OK);
    EXPECT_TRUE(snippet.isEmpty());
    ASSERT_EQ(LogoPlacement(1000, 300, snippet), S_OK);
    EXPECT_EQ(snippet, QByteArray("q\r\n0.8 0 0 0.8 375 630 cm\r\n250 0 0 75 0 0 cm\r\n/ImgLogo Do\r\nQ\r\n"));
}

// DCTDecode hands over the components as the JPEG stores them, so the colour space must
// count as many; CMYK is stored inverted and mapped back by /Decode.
TEST(PdfImageObjectsTest, JpegIsEmbeddedUnchangedWithItsSizeColoursAndLength)
{
    const struct {
        test::JpegColours colours;
        const char* colourSpace;
    } cases[] = {
        { test::JpegColours::Rgb, "/ColorSpace /DeviceRGB\r\n" },
        { test::JpegColours::Grey, "/ColorSpace /DeviceGray\r\n" },
        { test::JpegColours::Cmyk, "/ColorSpace /DeviceCMYK\r\n/Decode [1 0 1 0 1 0 1 0]\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colourSpace);
        const QByteArray jpeg = MakeJpeg(64, 48, c.colours);
        ASSERT_FALSE(jpeg.isEmpty());
        WriterOnBuffer out;
        // The image takes number 7 and its length the next one, 8, which the dictionary refers to
        // as 8 0 R.
        out.writer().nextObjectNumber = 7;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        ASSERT_EQ(WriteObjectJPEG(out.writer(), reinterpret_cast<const std::uint8_t*>(jpeg.constData()),
                      static_cast<std::uint32_t>(jpeg.size()), false, &width, &height),
            S_OK);
        EXPECT_EQ(width, 64u);
        EXPECT_EQ(height, 48u);
        // The length counts the JPEG bytes alone, and endstream follows them directly without a
        // line break.
        EXPECT_EQ(out.take(),
            "7 0 obj\r\n<<\r\n/Type /XObject\r\n/Subtype /Image\r\n/Width 64\r\n/Height 48\r\n" + QByteArray(c.colourSpace)
                + "/BitsPerComponent 8\r\n/Length 8 0 R\r\n/Filter /DCTDecode\r\n>>\r\nstream\r\n" + jpeg
                + "endstream\r\nendobj\r\n8 0 obj\r\n" + QByteArray::number(jpeg.size()) + "\r\nendobj\r\n");
    }
}

// Owned bytes are released on failure too; under the sanitizer a leak would show.
TEST(PdfImageObjectsTest, BytesThatAreNoJpegFailBeforeAnythingIsWritten)
{
    WriterOnBuffer out;
    const char text[] = "not a picture at all";
    MallocBlock owned = AllocateBlock(sizeof text);
    std::memcpy(owned.get(), text, sizeof text);
    // An arbitrary start value that shows the width is left untouched on failure.
    std::uint32_t width = 99;
    // The flag true hands the block over to the call, so release gives up ownership here and
    // nothing may free it afterwards.
    EXPECT_EQ(WriteObjectJPEG(out.writer(), owned.release(), sizeof text, true, &width, nullptr), E_FAIL);
    EXPECT_EQ(width, 99u);
    EXPECT_TRUE(out.take().isEmpty());
    // No object number is used up either, so the next object would not leave a gap in the
    // numbering.
    EXPECT_EQ(out.writer().nextObjectNumber, 1u);
    // No data at all fails the same way, and both size pointers may be null.
    EXPECT_EQ(WriteObjectJPEG(out.writer(), nullptr, 0, false, nullptr, nullptr), E_FAIL);
}

class PdfJpegFileTest : public test::TempEnvironment { };

TEST_F(PdfJpegFileTest, LogoFileIsReadWholeOrItsErrorReported)
{
    const QString path = root() + QStringLiteral("/logo.jpg");
    const QByteArray jpeg = MakeJpeg(100, 30);
    test::WriteFileBytes(path, jpeg);
    WriterOnBuffer out;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_EQ(WriteJpegFileObject(out.writer(), path, width, height), S_OK);
    EXPECT_EQ(width, 100u);
    EXPECT_EQ(height, 30u);
    // Only the stream is looked for, since the test above compares the whole object.
    EXPECT_TRUE(out.written().contains("stream\r\n" + jpeg + "endstream\r\n"));

    // A file that cannot be opened reports the system's error, while the empty file below can be
    // read but is no JPEG and gives E_FAIL.
    EXPECT_EQ(
        WriteJpegFileObject(out.writer(), root() + QStringLiteral("/missing.jpg"), width, height), HResultFromErrno(ENOENT));
    test::WriteFileBytes(path, {});
    EXPECT_EQ(WriteJpegFileObject(out.writer(), path, width, height), E_FAIL);
}

} // namespace
} // namespace fdx
