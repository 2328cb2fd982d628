/*
 * Checks the program's pictures by their sizes and pixels, not against stored images. Most tests
 * walk the table of cases, many of them at three device pixel ratios, and fetch the pixels through
 * one helper that fixes the image format. They cover natural sizes, pixmap sizes, background,
 * visible content, differences between pictures and sharpness at ratio 2. Failure messages give
 * the picture's number and, where it varies, the ratio.
 */
#include "widgets/ProgramPictures.h"

#include "tests/fixtures/TestApplication.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace fdx {
namespace {

// What the corners of a picture hold: the splash picture is copied onto its window as it is.
enum class Ground { Opaque, White, Transparent };

struct Case {
    ProgramPicture picture;
    QSize natural;
    Ground ground;
};

// One row per picture, in the order of the enumeration. A new picture is tested by the loops below
// only once it has a row here.
const Case kCases[] = {
    { ProgramPicture::Splash153, { 446, 176 }, Ground::Opaque },
    { ProgramPicture::ListStatus156, { 26, 26 }, Ground::White },
    { ProgramPicture::ListPending230, { 26, 26 }, Ground::White },
    { ProgramPicture::ReceiptNone217, { 67, 67 }, Ground::Transparent },
    { ProgramPicture::ReceiptBusy218, { 67, 67 }, Ground::Transparent },
    { ProgramPicture::ReceiptStored222, { 67, 67 }, Ground::Transparent },
    { ProgramPicture::FieldAmount157, { 16, 16 }, Ground::Transparent },
    { ProgramPicture::FieldDate158, { 16, 16 }, Ground::Transparent },
    { ProgramPicture::FieldVendor159, { 16, 16 }, Ground::Transparent },
    { ProgramPicture::FieldDescription171, { 16, 16 }, Ground::Transparent },
    { ProgramPicture::FieldOne257, { 16, 16 }, Ground::Transparent },
    { ProgramPicture::FieldTwo258, { 16, 16 }, Ground::Transparent },
};
// The ratio 1.5 brings in sizes that do not come out even, such as 67 × 1.5 = 100.5.
constexpr qreal kRatios[] = { 1.0, 1.5, 2.0 };

QImage Pixels(ProgramPicture picture, QSize size, qreal ratio = 1.0)
{
    // One fixed format with plain alpha lets pixels be compared with qRgb values and images with
    // one another.
    return DrawProgramPicture(picture, size, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Turns the picture into a number for the failure messages. It is the position in the enumeration,
// counted from 0, not the number in the name: FieldOne257 prints as 10.
int Index(ProgramPicture picture)
{
    return static_cast<int>(picture);
}

class ProgramPicturesTest : public testing::Test {
protected:
    // Runs once before the suite's first test, since a QPixmap needs a running GUI application.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }
};

TEST_F(ProgramPicturesTest, NaturalSizesAreTheBitmapSizesAt96Dpi)
{
    for (const Case& c : kCases)
        EXPECT_EQ(NaturalSize(c.picture), c.natural) << Index(c.picture);
}

TEST_F(ProgramPicturesTest, PixmapHasTheAskedSizeTimesTheRatio)
{
    for (const Case& c : kCases) {
        for (qreal ratio : kRatios) {
            const QPixmap pixmap = DrawProgramPicture(c.picture, c.natural, ratio);
            // The expected size goes through the same rounding as the pixmap's, so 67 at 1.5 gives
            // 101 on both sides.
            EXPECT_EQ(pixmap.size(), c.natural * ratio) << Index(c.picture) << " at " << ratio;
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio) << Index(c.picture) << " at " << ratio;
            // Dividing back is not exact, 101 / 1.5 being about 67.3, so the result is rounded
            // before it is compared.
            EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), c.natural) << Index(c.picture) << " at " << ratio;
        }
    }
}

TEST_F(ProgramPicturesTest, EveryPictureShowsSomethingAtEveryRatio)
{
    for (const Case& c : kCases) {
        for (qreal ratio : kRatios) {
            const QImage image = Pixels(c.picture, c.natural, ratio);
            // One pixel that differs from the top left corner is enough, and both loops stop
            // there. A picture that drew nothing would be a single flat colour.
            const QRgb first = image.pixel(0, 0);
            bool varies = false;
            for (int y = 0; y < image.height() && !varies; ++y) {
                for (int x = 0; x < image.width() && !varies; ++x)
                    varies = image.pixel(x, y) != first;
            }
            EXPECT_TRUE(varies) << Index(c.picture) << " at " << ratio;
        }
    }
}

// The list paints the status icons with white as the transparent colour and the editor lays
// its icons over the dialog, so their corners must be exactly white or fully clear.
TEST_F(ProgramPicturesTest, BackgroundMatchesHowThePictureIsPainted)
{
    for (const Case& c : kCases) {
        for (qreal ratio : kRatios) {
            const QImage image = Pixels(c.picture, c.natural, ratio);
            const int right = image.width() - 1;
            const int bottom = image.height() - 1;
            for (const QPoint& corner : { QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom) }) {
                const QRgb pixel = image.pixel(corner);
                switch (c.ground) {
                case Ground::Opaque:
                    // Only the alpha is checked, as the splash picture's corners may have any
                    // solid colour: the lower ones lie in its green strip.
                    EXPECT_EQ(qAlpha(pixel), 255) << Index(c.picture) << " at " << ratio;
                    break;
                case Ground::White:
                    // The value from qRgb has full alpha, so the comparison also proves the corner
                    // opaque.
                    EXPECT_EQ(pixel, qRgb(255, 255, 255)) << Index(c.picture) << " at " << ratio;
                    break;
                case Ground::Transparent:
                    EXPECT_EQ(qAlpha(pixel), 0) << Index(c.picture) << " at " << ratio;
                    break;
                }
            }
        }
    }
}

// White in a status icon vanishes into the row, so the receipt must be drawn in other colours:
// within the box around everything that is not white, little may be white.
TEST_F(ProgramPicturesTest, StatusIconsKeepTheirReceiptWhenWhiteIsDropped)
{
    for (ProgramPicture picture : { ProgramPicture::ListStatus156, ProgramPicture::ListPending230 }) {
        for (qreal ratio : kRatios) {
            const QImage image = Pixels(picture, { 26, 26 }, ratio);
            QRect figure;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) != qRgb(255, 255, 255))
                        figure |= QRect(x, y, 1, 1);
                }
            }
            int white = 0;
            for (int y = figure.top(); y <= figure.bottom(); ++y) {
                for (int x = figure.left(); x <= figure.right(); ++x)
                    white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            }
            // White must stay under a third of the box: of 15 × 23 = 345 pixels, 114 may be white
            // but not 115. A wholly white picture fails too, because its box is empty and 0 is not
            // less than 0.
            EXPECT_LT(white * 3, figure.width() * figure.height()) << Index(picture) << " at " << ratio;
        }
    }
}

TEST_F(ProgramPicturesTest, PicturesDifferFromOneAnother)
{
    std::vector<QImage> images;
    for (const Case& c : kCases)
        images.push_back(Pixels(c.picture, { 32, 32 }));
    for (size_t a = 0; a < images.size(); ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself.
        for (size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << Index(kCases[a].picture) << " and " << Index(kCases[b].picture);
    }
}

// A picture for a 2× screen is drawn at the full resolution, not scaled up from 1×.
TEST_F(ProgramPicturesTest, DoubleRatioMatchesDrawingAtDoubleSize)
{
    for (const Case& c : kCases) {
        QImage doubled = Pixels(c.picture, c.natural, 2.0);
        doubled.setDevicePixelRatio(1.0);
        // A 16 × 16 icon at ratio 2 and a 32 × 32 one at ratio 1 must agree in every pixel. That
        // includes the outline: its least width counts device pixels, so both get 3 units, while a
        // width worked out without the ratio would give the first one 4.
        EXPECT_EQ(doubled, Pixels(c.picture, c.natural * 2)) << Index(c.picture);
    }
}

} // namespace
} // namespace fdx
