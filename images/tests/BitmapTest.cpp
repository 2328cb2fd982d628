/*
 * Checks how bitmaps are made: rendered from an image, filled with one colour, or wrapped in a
 * context with its own painter. Successful results are compared by size, format and pixels. For
 * failures the output is filled beforehand, so that finding it empty shows that the call itself
 * cleared it.
 */
#include "images/Bitmap.h"
#include "images/ImageCodec.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

bool AllPixels(const QImage& image, QRgb colour)
{
    // An image without pixels passes, so the size needs a check of its own.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

// A size and the error it must give. 65535 × 65535 is 4,294,836,225, more than a signed 32-bit int
// holds, so a size check that multiplied in int would overflow on that row.
struct SizeCase {
    int width;
    int height;
    HRESULT expected;
};

// Bitmaps of no size, of a negative size, and beyond the limit are refused alike.
const SizeCase kRefusedSizes[] = {
    { 0, 10, E_INVALIDARG },
    { 10, 0, E_INVALIDARG },
    { -5, 10, E_INVALIDARG },
    { 10, -5, E_INVALIDARG },
    { 8001, 8000, E_OUTOFMEMORY },
    { 65535, 65535, E_OUTOFMEMORY },
};

TEST(BitmapTest, RendersTheImageOverBlack)
{
    // The left half is opaque and the right half stays transparent; the right half must come out
    // as opaque black.
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 15; ++x)
            image.setPixel(x, y, 0xff3366ccu);
    QImage bitmap;
    ASSERT_EQ(RenderImageToBitmap(image, bitmap), S_OK);
    EXPECT_EQ(bitmap.size(), QSize(30, 20));
    EXPECT_EQ(bitmap.format(), kBitmapFormat);
    EXPECT_TRUE(AllPixels(bitmap.copy(0, 0, 15, 20), 0xff3366ccu));
    EXPECT_TRUE(AllPixels(bitmap.copy(15, 0, 15, 20), 0xff000000u));
}

TEST(BitmapTest, RenderOfNoImageFails)
{
    QImage bitmap(3, 3, kBitmapFormat);
    EXPECT_EQ(RenderImageToBitmap(QImage(), bitmap), E_FAIL);
    EXPECT_TRUE(bitmap.isNull());
}

TEST(BitmapTest, FillsWithTheDesktopColour)
{
    QImage bitmap;
    ASSERT_EQ(CreateFilledBitmap(17, 9, bitmap), S_OK);
    EXPECT_EQ(bitmap.size(), QSize(17, 9));
    EXPECT_EQ(bitmap.format(), kBitmapFormat);
    EXPECT_TRUE(AllPixels(bitmap, kDesktopColour));
}

TEST(BitmapTest, ContextPaintsIntoItsOwnBitmap)
{
    std::unique_ptr<DibContext> context;
    ASSERT_EQ(CreateDibContext(12, 7, context), S_OK);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->bitmap().size(), QSize(12, 7));
    EXPECT_EQ(context->bitmap().format(), kBitmapFormat);
    ASSERT_TRUE(context->painter().isActive());
    context->painter().fillRect(0, 0, 12, 7, Qt::red);
    EXPECT_TRUE(AllPixels(context->bitmap(), 0xffff0000u));
}

TEST(BitmapTest, ContextTakesOverABitmapOfAnyFormat)
{
    // At full alpha the premultiplied and the plain values of a colour are equal, so the
    // conversion must leave the pixels unchanged.
    QImage image(5, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xff00ff00u);
    DibContext context(image);
    EXPECT_EQ(context.bitmap().format(), kBitmapFormat);
    EXPECT_TRUE(context.painter().isActive());
    EXPECT_TRUE(AllPixels(context.bitmap(), 0xff00ff00u));
}

TEST(BitmapTest, RefusesSizesItCannotMake)
{
    for (const SizeCase& c : kRefusedSizes) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        QImage filled(2, 2, kBitmapFormat);
        EXPECT_EQ(CreateFilledBitmap(c.width, c.height, filled), c.expected);
        EXPECT_TRUE(filled.isNull());
        // The context starts out set, so a refused call has to reset it and not merely leave it
        // alone.
        std::unique_ptr<DibContext> context = std::make_unique<DibContext>(QImage(2, 2, kBitmapFormat));
        EXPECT_EQ(CreateDibContext(c.width, c.height, context), c.expected);
        EXPECT_FALSE(context);
    }
}

} // namespace
} // namespace fdx
