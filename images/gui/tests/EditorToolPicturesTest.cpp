#include "images/gui/EditorToolPictures.h"

#include "tests/fixtures/TestApplication.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace fdx {
namespace {

// Each tool's picture is drawn at the screen's resolution, not scaled up from 1×, and the
// five differ from each other.
TEST(EditorToolPicturesTest, DrawnAtEachResolutionAndDistinct)
{
    test::EnsureTestApplication();
    for (const qreal ratio : { 1.0, 2.0 }) {
        QSet<QByteArray> pictures;
        for (int index = 0; index < kEditorToolCount; ++index) {
            const QPixmap pixmap = DrawEditorToolPicture(static_cast<EditorTool>(index), QSize(32, 32), ratio);
            EXPECT_EQ(pixmap.size(), QSize(32, 32) * ratio);
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
            pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
            if (ratio == 2.0) {
                // A picture scaled up from 1× repeats every pixel in 2 × 2 blocks.
                bool blocky = true;
                for (int y = 0; y < image.height() && blocky; y += 2)
                    for (int x = 0; x < image.width() && blocky; x += 2)
                        blocky = image.pixel(x, y) == image.pixel(x + 1, y) && image.pixel(x, y) == image.pixel(x, y + 1);
                EXPECT_FALSE(blocky) << index;
            }
        }
        EXPECT_EQ(pictures.size(), kEditorToolCount) << ratio;
    }
}

} // namespace
} // namespace fdx
