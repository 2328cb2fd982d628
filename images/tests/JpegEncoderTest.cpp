/*
 * Checks the encoder that turns an area of a drawing context into a JPEG. The tests fill a bitmap
 * with one dark colour, encode, and look at two results: the JPEG that comes back and the bitmap
 * itself, because the encoder draws a white one-pixel frame into the source. On success the caller
 * owns the returned buffer, and TakeJpeg turns it into a byte array and releases it.
 */
#include "images/ImageCodec.h"
#include "images/tests/TestJpegs.h"
#include "platform/MallocBlock.h"

#include <gtest/gtest.h>

#include <array>

namespace fdx {
namespace {

constexpr QRgb kDark = 0xff202020;

// The array's deep copy is built before owned goes out of scope and releases the buffer, so the
// pointer must not be used after this call.
QByteArray TakeJpeg(std::uint8_t* bytes, std::uint32_t length)
{
    const MallocBlock owned(bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
}

// The first quantisation table as stored (zig-zag order), or empty.
QByteArray FirstQuantisationTable(const QByteArray& jpeg)
{
    const qsizetype table = test::MarkerOffset(jpeg, 0xDB);
    if (table < 0)
        return {};
    // Marker (2), length (2), precision and table number (1), then 64 one-byte values.
    return jpeg.mid(table + 5, 64);
}

// If creation fails the context is handed back as CreateDibContext left it, so callers check the
// pointer before use.
std::unique_ptr<DibContext> DarkContext(int width, int height)
{
    std::unique_ptr<DibContext> context;
    if (SUCCEEDED(CreateDibContext(width, height, context)))
        context->bitmap().fill(kDark);
    return context;
}

TEST(JpegEncoderTest, FramesTheAreaInWhiteOnSourceAndPicture)
{
    const struct {
        int width;
        int height;
    } sizes[] = { { 40, 30 }, { 1, 1 }, { 3, 2 }, { 255, 256 }, { 300, 600 }, { 257, 513 } };
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        auto context = DarkContext(size.width, size.height);
        ASSERT_TRUE(context);
        std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        ASSERT_EQ(EncodeContextToJpeg(*context, size.width, size.height, bytes, length), S_OK);
        const QByteArray jpeg = TakeJpeg(bytes, length);

        const QImage& source = context->bitmap();
        const QImage picture = test::DecodeJpeg(jpeg);
        ASSERT_EQ(picture.size(), QSize(size.width, size.height));
        for (int x = 0; x < size.width; ++x) {
            EXPECT_EQ(source.pixel(x, 0), 0xffffffffu);
            EXPECT_EQ(source.pixel(x, size.height - 1), 0xffffffffu);
        }
        for (int y = 0; y < size.height; ++y) {
            EXPECT_EQ(source.pixel(0, y), 0xffffffffu);
            EXPECT_EQ(source.pixel(size.width - 1, y), 0xffffffffu);
        }
        // 1 x 1 and 3 x 2 consist of frame alone, with no dark pixel left to compare.
        if (size.width < 8 || size.height < 8)
            continue;
        EXPECT_EQ(source.pixel(size.width / 2, size.height / 2), kDark);
        // At quality 10 a one-pixel line comes back blurred, but far lighter than the dark
        // inside, along every edge.
        const int inside = qGray(picture.pixel(size.width / 2, size.height / 2));
        // kDark is grey 32; the bound leaves room for coding error. With 32 inside, an edge must
        // come out above 92.
        EXPECT_LT(inside, 70);
        const std::array<QPoint, 4> edges = { QPoint(size.width / 2, 0), QPoint(size.width / 2, size.height - 1),
            QPoint(0, size.height / 2), QPoint(size.width - 1, size.height / 2) };
        for (const QPoint& edge : edges)
            EXPECT_GT(qGray(picture.pixel(edge)), inside + 60) << edge.x() << "," << edge.y();
    }
}

TEST(JpegEncoderTest, EncodesWithQualityTen)
{
    auto context = DarkContext(64, 64);
    ASSERT_TRUE(context);
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    ASSERT_EQ(EncodeContextToJpeg(*context, 64, 64, bytes, length), S_OK);
    const QByteArray table = FirstQuantisationTable(TakeJpeg(bytes, length));
    // A missing marker gives an empty table and a truncated one fewer bytes, so this guards the
    // indexing below.
    ASSERT_EQ(table.size(), 64);
    // The IJG luminance table in zig-zag order (16, 11, 12, 14, 12, 10, …) scaled by
    // 5000 / quality percent: quality 10 gives 80, 55, 60, 70, 60, 50.
    const int expected[] = { 80, 55, 60, 70, 60, 50 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(table[i]), expected[i]) << "entry " << i;
}

TEST(JpegEncoderTest, EncodesOnlyTheAskedArea)
{
    // For a 60 x 50 area the frame's far sides are column 59 and row 49; the bitmap's own last
    // column, 99, and last row, 79, stay dark.
    auto context = DarkContext(100, 80);
    ASSERT_TRUE(context);
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    ASSERT_EQ(EncodeContextToJpeg(*context, 60, 50, bytes, length), S_OK);
    EXPECT_EQ(test::DecodeJpeg(TakeJpeg(bytes, length)).size(), QSize(60, 50));
    // The frame runs around the area, not around the whole bitmap.
    EXPECT_EQ(context->bitmap().pixel(59, 25), 0xffffffffu);
    EXPECT_EQ(context->bitmap().pixel(30, 49), 0xffffffffu);
    EXPECT_EQ(context->bitmap().pixel(99, 25), kDark);
    EXPECT_EQ(context->bitmap().pixel(30, 79), kDark);
}

TEST(JpegEncoderTest, AreaOutsideTheBitmapFails)
{
    auto context = DarkContext(20, 10);
    ASSERT_TRUE(context);
    // Zero or negative sides, then one pixel too wide and one too tall: the largest area allowed
    // is the bitmap's own 20 x 10.
    const QSize areas[] = { { 0, 10 }, { 20, 0 }, { -1, 5 }, { 21, 10 }, { 20, 11 } };
    for (const QSize& area : areas) {
        SCOPED_TRACE(testing::Message() << area.width() << " x " << area.height());
        // Any non-null address will do, as the test never reads through it. With length 5 it shows
        // that a refused call resets both outputs, leaving the caller nothing to free.
        std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&context);
        std::uint32_t length = 5;
        EXPECT_EQ(EncodeContextToJpeg(*context, area.width(), area.height(), bytes, length), E_INVALIDARG);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(length, 0u);
    }
    // Nothing was drawn for a refused area.
    EXPECT_EQ(context->bitmap().pixel(0, 0), kDark);
}

} // namespace
} // namespace fdx
