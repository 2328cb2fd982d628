/*
 * Decodes the built-in placeholder receipt and probes its size and brightness, so a picture
 * without its cross or lettering is noticed.
 */
#include "images/PlaceholderReceipt.h"
#include "images/ImageCodec.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(PlaceholderReceiptTest, IsALight234By234PictureWithWords)
{
    const QByteArray& jpeg = PlaceholderReceiptJpeg();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(jpeg.constData());
    const auto length = static_cast<std::uint32_t>(jpeg.size());
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_EQ(GetJpegDimensions(bytes, length, width, height), S_OK);
    EXPECT_EQ(width, 234u);
    EXPECT_EQ(height, 234u);
    QImage image;
    ASSERT_EQ(CreateImageFromJpeg(bytes, length, image), S_OK);

    // Light between the diagonals, darker on them, and dark letters in the middle.
    EXPECT_GT(qGray(image.pixel(117, 20)), 230);
    EXPECT_LT(qGray(image.pixel(40, 40)), qGray(image.pixel(117, 20)) - 40);
    // The box spans 135 x 75 = 10,125 pixels, of which more than 400 must be darker than mid-grey;
    // a count tolerates differences in how the letters are drawn.
    int dark = 0;
    for (int y = 80; y < 155; ++y)
        for (int x = 50; x < 185; ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 400);
}

} // namespace
} // namespace fdx
