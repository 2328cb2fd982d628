/*
 * Checks the JPEG reading half of the image codec: size, colour component count and full decode.
 * Test helpers build pictures in memory, whole, damaged or with a forged header, and the same
 * bytes then go to GetJpegDimensions and CreateImageFromJpeg. The tests pin down where the two
 * part ways: intact headers are enough for a size, while a decode also needs complete scan data
 * and a size it can allocate. They also fix what happens to the outputs when a call fails.
 */
#include "images/ImageCodec.h"
#include "images/tests/TestJpegs.h"

#include <gtest/gtest.h>

#include <turbojpeg.h>

namespace fdx {
namespace {

using test::EncodeJpeg;
using test::QuarterColour;
using test::QuarteredImage;

// The pointer borrows the array's storage, so it holds only while that array lives and is not
// changed. An empty QByteArray still gives a non-null pointer, which is why the null case needs a
// test call of its own.
const std::uint8_t* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

std::uint32_t Length(const QByteArray& bytes)
{
    return static_cast<std::uint32_t>(bytes.size());
}

struct EncodedCase {
    const char* name;
    int width;
    int height;
    int subsampling;
    int flags;
};

// With 4:2:0 a coded unit covers 16 x 16 pixels, so 33 x 17 spills one pixel over in both
// directions and the decoder must crop the padding.
const EncodedCase kEncodedCases[] = {
    { "one pixel", 1, 1, TJSAMP_444, 0 },
    { "odd size, 4:2:0", 33, 17, TJSAMP_420, 0 },
    { "grey-scale, odd size", 7, 5, TJSAMP_GRAY, 0 },
    { "wide strip, 4:2:2", 640, 3, TJSAMP_422, 0 },
    { "progressive", 50, 38, TJSAMP_420, TJFLAG_PROGRESSIVE },
    { "the largest receipt", 1600, 1200, TJSAMP_420, 0 },
};

TEST(JpegDecoderTest, ReadsSizeAndPixelsOfRealPictures)
{
    for (const EncodedCase& c : kEncodedCases) {
        SCOPED_TRACE(c.name);
        const QByteArray jpeg = EncodeJpeg(QuarteredImage(c.width, c.height), c.subsampling, 95, c.flags);
        ASSERT_FALSE(jpeg.isEmpty());

        std::uint32_t width = 0;
        std::uint32_t height = 0;
        ASSERT_EQ(GetJpegDimensions(Bytes(jpeg), Length(jpeg), width, height), S_OK);
        EXPECT_EQ(width, static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(height, static_cast<std::uint32_t>(c.height));

        QImage image;
        ASSERT_EQ(CreateImageFromJpeg(Bytes(jpeg), Length(jpeg), image), S_OK);
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        // RGB32 pixels must carry 0xff in the top byte, or Qt draws them wrongly.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
        EXPECT_EQ(image, test::DecodeJpeg(jpeg));
        // Grey pictures have lost their colours, and quarters of a few pixels blur into each
        // other. Of the table, 33 x 17, 50 x 38 and 1600 x 1200 get this far; 640 x 3 is left out
        // by its height.
        if (c.width >= 8 && c.height >= 8 && c.subsampling != TJSAMP_GRAY) {
            EXPECT_TRUE(test::Near(QuarterColour(image, 0, 0), test::kTopLeft));
            EXPECT_TRUE(test::Near(QuarterColour(image, 1, 0), test::kTopRight));
            EXPECT_TRUE(test::Near(QuarterColour(image, 0, 1), test::kBottomLeft));
            EXPECT_TRUE(test::Near(QuarterColour(image, 1, 1), test::kBottomRight));
        }
    }
}

// Adobe programs store CMYK inverted; a thumbnail shows it as the inks would print.
TEST(JpegDecoderTest, DecodesInvertedCmykToItsColours)
{
    const QByteArray jpeg = test::CmykQuarteredJpeg(32, 24);
    ASSERT_FALSE(jpeg.isEmpty());
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_EQ(GetJpegDimensions(Bytes(jpeg), Length(jpeg), width, height), S_OK);
    EXPECT_EQ(width, 32u);
    EXPECT_EQ(height, 24u);
    QImage image;
    ASSERT_EQ(CreateImageFromJpeg(Bytes(jpeg), Length(jpeg), image), S_OK);
    EXPECT_EQ(image.size(), QSize(32, 24));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    EXPECT_TRUE(test::Near(QuarterColour(image, 0, 0), test::kCmykTopLeft, 8));
    EXPECT_TRUE(test::Near(QuarterColour(image, 1, 0), test::kCmykTopRight, 8));
    EXPECT_TRUE(test::Near(QuarterColour(image, 0, 1), test::kCmykBottomLeft, 8));
    EXPECT_TRUE(test::Near(QuarterColour(image, 1, 1), test::kCmykBottomRight, 8));
}

TEST(JpegDecoderTest, CountsTheColourComponents)
{
    const struct {
        const char* name;
        QByteArray jpeg;
        std::uint32_t components;
    } cases[] = {
        { "grey", EncodeJpeg(QuarteredImage(16, 16), TJSAMP_GRAY), 1 },
        { "colour", EncodeJpeg(QuarteredImage(16, 16), TJSAMP_420), 3 },
        { "unusual sampling", test::UnusualSamplingJpeg(), 3 },
        { "CMYK", test::CmykQuarteredJpeg(16, 16), 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.jpeg.isEmpty());
        std::uint32_t components = 0;
        ASSERT_EQ(GetJpegColourComponents(Bytes(c.jpeg), Length(c.jpeg), components), S_OK);
        EXPECT_EQ(components, c.components);
    }
    // Starts at 9, a count no case above yields, so the last check shows that a failed call leaves
    // the output as it was. The length 13 leaves out the terminating zero.
    std::uint32_t components = 9;
    EXPECT_EQ(GetJpegColourComponents(Bytes("not a picture"), 13, components), E_FAIL);
    EXPECT_EQ(components, 9u);
}

TEST(JpegDecoderTest, ReadsSamplingFactorsTurboJpegHasNoNameFor)
{
    const QByteArray jpeg = test::UnusualSamplingJpeg();
    ASSERT_FALSE(jpeg.isEmpty());
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_EQ(GetJpegDimensions(Bytes(jpeg), Length(jpeg), width, height), S_OK);
    EXPECT_EQ(width, 40u);
    EXPECT_EQ(height, 30u);
    QImage image;
    ASSERT_EQ(CreateImageFromJpeg(Bytes(jpeg), Length(jpeg), image), S_OK);
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_TRUE(test::Near(QuarterColour(image, 0, 0), test::kTopLeft));
}

TEST(JpegDecoderTest, BytesThatAreNoJpegFail)
{
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    QByteArray noise(1000, '\0');
    // A fixed formula gives the same noise on each run. The largest product, 999 * 7919 =
    // 7,911,081, fits an int, and the cast keeps the low eight bits: i = 1 gives 989, stored as
    // 0xDD.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) >> 3);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "empty", QByteArray() },
        { "text", QByteArrayLiteral("not a picture") },
        { "PNG signature", png },
        { "start of image only", QByteArray::fromHex("ffd8") },
        { "start and end of image", QByteArray::fromHex("ffd8ffd9") },
        { "noise", noise },
        { "noise after a start of image", QByteArray::fromHex("ffd8") + noise },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t width = 77;
        std::uint32_t height = 88;
        EXPECT_EQ(GetJpegDimensions(Bytes(c.bytes), Length(c.bytes), width, height), E_FAIL);
        EXPECT_EQ(width, 77u);
        EXPECT_EQ(height, 88u);
        // Starts as a real 4 x 4 picture, so isNull() afterwards proves that a failed decode
        // clears the image, unlike the size query, which keeps the 77 and 88 it was given.
        QImage image(4, 4, QImage::Format_RGB32);
        EXPECT_EQ(CreateImageFromJpeg(Bytes(c.bytes), Length(c.bytes), image), E_FAIL);
        EXPECT_TRUE(image.isNull());
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    EXPECT_EQ(GetJpegDimensions(nullptr, 100, width, height), E_FAIL);
}

TEST(JpegDecoderTest, PictureCutInItsHeadersHasNoSize)
{
    const QByteArray jpeg = EncodeJpeg(QuarteredImage(48, 32), TJSAMP_420);
    const qsizetype scan = test::MarkerOffset(jpeg, 0xDA);
    // Without a scan marker the loop would not run and the test would pass having checked nothing.
    ASSERT_GT(scan, 0);
    // Each length from 0 up to the byte before the scan marker is tried. Cuts that come after the
    // frame header fail too, although the size has already gone by: the query wants the headers
    // complete.
    for (qsizetype cut = 0; cut < scan; ++cut) {
        SCOPED_TRACE(cut);
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        EXPECT_EQ(GetJpegDimensions(Bytes(jpeg), static_cast<std::uint32_t>(cut), width, height), E_FAIL);
    }
}

TEST(JpegDecoderTest, PictureCutInItsScanDataDoesNotDecode)
{
    for (int flags : { 0, TJFLAG_PROGRESSIVE }) {
        const QByteArray jpeg = EncodeJpeg(QuarteredImage(48, 32), TJSAMP_420, 95, flags);
        const qsizetype scan = test::MarkerOffset(jpeg, 0xDA);
        // Shortly after the scan starts, halfway through, and ten bytes before the end, where
        // little more than the end marker is gone. A decoder that filled in the rest would return
        // a picture here; this one must report failure.
        for (qsizetype cut : { scan + 20, (scan + jpeg.size()) / 2, jpeg.size() - 10 }) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << ", cut at " << cut);
            // The headers are whole, so the size is known, but the picture is not.
            std::uint32_t width = 0;
            std::uint32_t height = 0;
            EXPECT_EQ(GetJpegDimensions(Bytes(jpeg), static_cast<std::uint32_t>(cut), width, height), S_OK);
            QImage image;
            EXPECT_EQ(CreateImageFromJpeg(Bytes(jpeg), static_cast<std::uint32_t>(cut), image), E_FAIL);
            EXPECT_TRUE(image.isNull());
        }
    }
}

TEST(JpegDecoderTest, ForgedHugeSizeIsReportedButNeverDecoded)
{
    // 60000 x 50000 is 3,000,000,000 pixels, or 12,000,000,000 bytes at four bytes each. The size
    // query still succeeds, so a caller can judge the size before decoding; the decode gives its
    // own error code, distinct from that for broken data.
    const QByteArray jpeg = test::WithFrameSize(EncodeJpeg(QuarteredImage(16, 16), TJSAMP_420), 60000, 50000);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_EQ(GetJpegDimensions(Bytes(jpeg), Length(jpeg), width, height), S_OK);
    EXPECT_EQ(width, 60000u);
    EXPECT_EQ(height, 50000u);
    QImage image;
    EXPECT_EQ(CreateImageFromJpeg(Bytes(jpeg), Length(jpeg), image), E_OUTOFMEMORY);
    EXPECT_TRUE(image.isNull());
}

TEST(JpegDecoderTest, FrameWithoutHeightFails)
{
    // A height of zero in the frame header means the line count comes later in the stream, a form
    // both calls refuse.
    const QByteArray jpeg = test::WithFrameSize(EncodeJpeg(QuarteredImage(16, 16), TJSAMP_420), 16, 0);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    EXPECT_EQ(GetJpegDimensions(Bytes(jpeg), Length(jpeg), width, height), E_FAIL);
    QImage image;
    EXPECT_EQ(CreateImageFromJpeg(Bytes(jpeg), Length(jpeg), image), E_FAIL);
}

} // namespace
} // namespace fdx
