/*
 * Runs pictures through TakeInReceiptPicture and examines the stored receipt that comes out. The
 * bytes go in as an owned buffer that is replaced in place by a JPEG without metadata, upright,
 * turned by the rotation setting and within the pixel limit. Where the format allows, coefficients
 * are copied or turned without loss; otherwise the picture is decoded and encoded again. The
 * reported flag divides the work on failure: true means the user has already seen a message, false
 * leaves that to the caller. The final test checks the scaling arithmetic on its own.
 */
#include "images/ReceiptIntake.h"

#include "images/ImageCodec.h"
#include "images/ReceiptChecks.h"
#include "images/ReceiptScaling.h"
#include "images/tests/MetadataJpegs.h"
#include "images/tests/TestJpegs.h"
#include "settings/SettingsStore.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QBuffer>
#include <QPainter>

#include <turbojpeg.h>

namespace fdx {
namespace {

using test::kBottomLeft;
using test::kBottomRight;
using test::kTopLeft;
using test::kTopRight;

class ReceiptIntakeTest : public test::TempEnvironment {
protected:
    // Outcome of one intake. bytes stays empty unless the call succeeded, so a test must check hr
    // before decoding it.
    struct Taken {
        HRESULT hr = E_FAIL;
        bool reported = false;
        QByteArray bytes;
    };

    // Works on a copy, so one picture can serve several calls. Buffer and length are both updated
    // by the intake, and the result is built from the new pair.
    static Taken Take(const QByteArray& picture, ReceiptOrigin origin = ReceiptOrigin::File)
    {
        Taken taken;
        MallocBlock bytes = test::TracedCopy(picture);
        auto length = std::uint32_t(picture.size());
        taken.hr = TakeInReceiptPicture(bytes, length, origin, taken.reported);
        if (SUCCEEDED(taken.hr))
            taken.bytes = QByteArray(reinterpret_cast<const char*>(bytes.get()), qsizetype(length));
        return taken;
    }

    // Corners are listed row by row: i % 2 picks the column and i / 2 the row, so corner 2 is (0,
    // 1), the bottom left.
    static void ExpectCorners(const QImage& image, const QRgb (&corners)[4], const char* what)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(test::Near(test::QuarterColour(image, i % 2, i / 2), corners[i])) << what << " corner " << i;
    }

    static QByteArray Png(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
};

// A phone photo held upright is stored landscape with orientation 6, a GPS position and a
// thumbnail; the receipt keeps none of it and stands as it was taken, whatever the path
// through the transform: whole blocks turn losslessly, partial edge blocks are re-encoded.
TEST_F(ReceiptIntakeTest, APhonePhotoLosesItsMetadataAndStandsUpright)
{
    const QByteArray thumbnail = test::EncodeJpeg(test::QuarteredImage(16, 12), TJSAMP_420);
    // 64 x 48 fits the 16-pixel blocks of 4:2:0 and 40 x 24 the 8-pixel blocks of 4:4:4, while 61
    // x 45 leaves partial blocks at the edges.
    const struct {
        QSize stored;
        int subsampling;
    } cases[] = { { QSize(64, 48), TJSAMP_420 }, { QSize(61, 45), TJSAMP_420 }, { QSize(40, 24), TJSAMP_444 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.width());
        const QByteArray photo
            = test::WithSegments(test::EncodeJpeg(test::QuarteredImage(c.stored.width(), c.stored.height()), c.subsampling),
                test::ExifSegment(6, thumbnail) + test::OtherMetadataSegments());
        // Guards the test itself: if the input held no metadata, finding none in the output would
        // prove nothing.
        ASSERT_TRUE(test::HoldsMetadata(photo));
        const Taken taken = Take(photo);
        ASSERT_EQ(taken.hr, S_OK);
        EXPECT_FALSE(taken.reported);
        EXPECT_FALSE(test::HoldsMetadata(taken.bytes));
        EXPECT_FALSE(taken.bytes.contains("Exif")) << "no EXIF block anywhere";
        EXPECT_FALSE(taken.bytes.contains(thumbnail.mid(2, 64))) << "no embedded thumbnail";
        const QImage upright = test::DecodeJpeg(taken.bytes);
        // Orientation 6 asks for a quarter turn clockwise, which brings the bottom left quarter to
        // the top left and turns 64 x 48 into 48 x 64.
        ASSERT_EQ(upright.size(), c.stored.transposed());
        ExpectCorners(upright, { kBottomLeft, kTopLeft, kBottomRight, kTopRight }, "orientation 6");
    }
}

TEST_F(ReceiptIntakeTest, EveryOrientationIsAppliedOnce)
{
    const QByteArray thumbnail = test::EncodeJpeg(test::QuarteredImage(8, 8), TJSAMP_420);
    // Both sides are multiples of 16, so each orientation can be applied without loss and the
    // second intake can be held to exact equality.
    const QByteArray plain = test::EncodeJpeg(test::QuarteredImage(64, 32), TJSAMP_420);
    // Expected quarters after the flag is applied: 2 mirrors left to right, 3 is a half turn, 4
    // mirrors top to bottom, and 5 to 8 also swap width and height.
    const struct {
        std::uint16_t orientation;
        QRgb corners[4];
        bool sidesSwap;
    } cases[] = {
        { 1, { kTopLeft, kTopRight, kBottomLeft, kBottomRight }, false },
        { 2, { kTopRight, kTopLeft, kBottomRight, kBottomLeft }, false },
        { 3, { kBottomRight, kBottomLeft, kTopRight, kTopLeft }, false },
        { 4, { kBottomLeft, kBottomRight, kTopLeft, kTopRight }, false },
        { 5, { kTopLeft, kBottomLeft, kTopRight, kBottomRight }, true },
        { 6, { kBottomLeft, kTopLeft, kBottomRight, kTopRight }, true },
        { 7, { kBottomRight, kTopRight, kBottomLeft, kTopLeft }, true },
        { 8, { kTopRight, kBottomRight, kTopLeft, kBottomLeft }, true },
    };
    for (const auto& c : cases) {
        const Taken taken = Take(test::WithSegments(plain, test::ExifSegment(c.orientation, thumbnail)));
        ASSERT_EQ(taken.hr, S_OK) << c.orientation;
        const QImage upright = test::DecodeJpeg(taken.bytes);
        EXPECT_EQ(upright.size(), c.sidesSwap ? QSize(32, 64) : QSize(64, 32)) << c.orientation;
        ExpectCorners(upright, c.corners, "orientation");
        // Taking the stored receipt in again leaves it as it is: the flag went with the turn.
        const Taken again = Take(taken.bytes);
        ASSERT_EQ(again.hr, S_OK);
        EXPECT_EQ(test::DecodeJpeg(again.bytes), upright) << c.orientation;
    }
}

TEST_F(ReceiptIntakeTest, APictureWithoutMetadataKeepsEveryPixel)
{
    // With nothing to turn, the coefficients are carried over as they are. Encoding again at the
    // default quality of 10 would change pixels, so equality rules that route out.
    const QByteArray plain = test::EncodeJpeg(test::QuarteredImage(48, 32), TJSAMP_420, 90);
    const Taken taken = Take(plain);
    ASSERT_EQ(taken.hr, S_OK);
    EXPECT_EQ(test::DecodeJpeg(taken.bytes), test::DecodeJpeg(plain));
}

// Sampling factors TurboJPEG has no name for cannot be transformed; such a picture is still
// taken in, decoded and encoded again.
TEST_F(ReceiptIntakeTest, APictureTheTransformRefusesIsEncodedAgain)
{
    const QByteArray unusual = test::UnusualSamplingJpeg();
    ASSERT_FALSE(unusual.isEmpty());
    const QByteArray thumbnail = test::EncodeJpeg(test::QuarteredImage(8, 8), TJSAMP_420);
    // Orientation 1 needs no turn, yet the metadata must still go, so this picture is encoded
    // again even then; 6 adds the swap from 40 x 30 to 30 x 40.
    for (const std::uint16_t orientation : { 1, 6 }) {
        const Taken taken = Take(test::WithSegments(unusual, test::ExifSegment(orientation, thumbnail)));
        ASSERT_EQ(taken.hr, S_OK) << orientation;
        EXPECT_FALSE(test::HoldsMetadata(taken.bytes));
        const QImage decoded = test::DecodeJpeg(taken.bytes);
        EXPECT_EQ(decoded.size(), orientation == 1 ? QSize(40, 30) : QSize(30, 40));
    }
}

TEST_F(ReceiptIntakeTest, CmykKeepsItsAdobeColourMarker)
{
    const QByteArray cmyk = test::WithSegments(test::CmykQuarteredJpeg(32, 32), test::OtherMetadataSegments());
    // The marker is an APP14 segment, in the same range as the metadata, so stripping must choose
    // by kind: APP1, APP2, APP13 and the comment go, this one stays.
    ASSERT_TRUE(test::HoldsAdobeMarker(cmyk));
    const Taken taken = Take(cmyk);
    ASSERT_EQ(taken.hr, S_OK);
    EXPECT_TRUE(test::HoldsAdobeMarker(taken.bytes)) << "the inverted CMYK is only read right with it";
    EXPECT_FALSE(test::HoldsMetadata(taken.bytes));
    QImage decoded;
    ASSERT_EQ(CreateImageFromJpeg(
                  reinterpret_cast<const std::uint8_t*>(taken.bytes.constData()), std::uint32_t(taken.bytes.size()), decoded),
        S_OK);
    ExpectCorners(decoded, { test::kCmykTopLeft, test::kCmykTopRight, test::kCmykBottomLeft, test::kCmykBottomRight }, "CMYK");
}

TEST_F(ReceiptIntakeTest, ReceiptRotationTurnsAfterTheOrientation)
{
    const QByteArray thumbnail = test::EncodeJpeg(test::QuarteredImage(8, 8), TJSAMP_420);
    const QByteArray photo
        = test::WithSegments(test::EncodeJpeg(test::QuarteredImage(64, 32), TJSAMP_420), test::ExifSegment(6, thumbnail));
    // The stored photo is 64 x 32, upright 32 x 64. A setting of 90 turns it on to 64 x 32, a half
    // turn from the stored picture, so kBottomRight leads; 270 undoes the orientation's turn and
    // gives the stored arrangement back.
    const struct {
        std::uint32_t rotation;
        QSize size;
        QRgb corners[4];
    } cases[] = {
        // 45 is no angle the setting offers: the upright picture is stored as it is.
        { 45, QSize(32, 64), { kBottomLeft, kTopLeft, kBottomRight, kTopRight } },
        { 0, QSize(32, 64), { kBottomLeft, kTopLeft, kBottomRight, kTopRight } },
        { 90, QSize(64, 32), { kBottomRight, kBottomLeft, kTopRight, kTopLeft } },
        { 270, QSize(64, 32), { kTopLeft, kTopRight, kBottomLeft, kBottomRight } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(WriteNumber(SettingId::ReceiptRotation, c.rotation), S_OK);
        const Taken taken = Take(photo);
        ASSERT_EQ(taken.hr, S_OK) << c.rotation;
        const QImage stored = test::DecodeJpeg(taken.bytes);
        EXPECT_EQ(stored.size(), c.size) << c.rotation;
        ExpectCorners(stored, c.corners, "rotation");
    }
}

TEST_F(ReceiptIntakeTest, ThePixelLimitRefusesOrScalesDown)
{
    const QByteArray small = test::EncodeJpeg(test::QuarteredImage(16, 16), TJSAMP_420);
    const struct {
        std::uint16_t width, height;
        bool passes;
    } cases[] = { { 1600, 1200, true }, { 1601, 1200, false }, { 1200, 1601, false } };
    for (const auto& c : cases) {
        test::RecordingPrompt prompt;
        // Only the header claims the size: a refused picture is never decoded.
        const Taken taken = Take(test::WithFrameSize(small, c.width, c.height), ReceiptOrigin::Camera);
        if (c.passes) {
            // The header lies about the scan, so the lossless copy fails; the limit let it through.
            EXPECT_FALSE(taken.reported) << c.width;
            EXPECT_TRUE(prompt.shown().isEmpty()) << c.width;
            continue;
        }
        EXPECT_EQ(taken.hr, E_FAIL) << c.width;
        // The user has been told, so the caller must not show a second message.
        EXPECT_TRUE(taken.reported) << c.width;
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text,
            u"Image too large; must be 2 Megapixels or less.  Please adjust your camera settings and retry."_qs);
        EXPECT_EQ(prompt.shown()[0].title, u"Message"_qs);
        EXPECT_EQ(prompt.shown()[0].details.informativeText,
            u"The Image Source page of the settings can scale larger pictures down to fit instead."_qs);
    }

    ASSERT_EQ(WriteNumber(SettingId::ReceiptScaleDown, 1), S_OK);
    const QByteArray thumbnail = test::EncodeJpeg(test::QuarteredImage(8, 8), TJSAMP_420);
    const QByteArray large
        = test::WithSegments(test::EncodeJpeg(test::QuarteredImage(2000, 1200), TJSAMP_420), test::ExifSegment(6, thumbnail));
    test::RecordingPrompt prompt;
    const Taken taken = Take(large);
    ASSERT_EQ(taken.hr, S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_FALSE(test::HoldsMetadata(taken.bytes));
    const QImage scaled = test::DecodeJpeg(taken.bytes);
    EXPECT_LE(std::uint64_t(scaled.width()) * std::uint64_t(scaled.height()), kMaxReceiptPixels);
    // 2000 x 1200 is 2,400,000 pixels, so both sides shrink by sqrt(1,920,000 / 2,400,000), about
    // 0.8944: 1200 gives 1073.3 and 2000 gives 1788.9, both cut down to whole pixels. The product,
    // 1,918,524, stays below the limit.
    EXPECT_EQ(scaled.size(), QSize(1073, 1788)) << "upright, the aspect of 1200 x 2000 kept";
    ExpectCorners(scaled, { kBottomLeft, kTopLeft, kBottomRight, kTopRight }, "scaled");
}

TEST_F(ReceiptIntakeTest, APngBecomesAJpegOfTheReceiptQuality)
{
    QImage screenshot(64, 48, QImage::Format_ARGB32);
    // JPEG has no transparency, so the three unpainted quarters must come out white, not black as
    // their zero colour values would give.
    screenshot.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the drawing is complete before the image
    // is saved.
    QPainter(&screenshot).fillRect(0, 0, 32, 24, QColor(kTopLeft));
    const QByteArray png = Png(screenshot);

    const Taken atDefault = Take(png);
    ASSERT_EQ(atDefault.hr, S_OK);
    const QImage decoded = test::DecodeJpeg(atDefault.bytes);
    ASSERT_EQ(decoded.size(), QSize(64, 48));
    ExpectCorners(decoded, { kTopLeft, 0xffffffff, 0xffffffff, 0xffffffff }, "transparency on white");

    ASSERT_EQ(WriteNumber(SettingId::ReceiptJpegQuality, 95), S_OK);
    const Taken atHigh = Take(Png(test::QuarteredImage(64, 48)));
    ASSERT_EQ(WriteNumber(SettingId::ReceiptJpegQuality, 10), S_OK);
    const Taken atLow = Take(Png(test::QuarteredImage(64, 48)));
    ASSERT_EQ(atHigh.hr, S_OK);
    ASSERT_EQ(atLow.hr, S_OK);
    EXPECT_GT(atHigh.bytes.size(), atLow.bytes.size()) << "the quality the user chose is used";

    test::RecordingPrompt prompt;
    const Taken tooLarge = Take(Png(test::QuarteredImage(1601, 1200)));
    EXPECT_EQ(tooLarge.hr, E_FAIL);
    EXPECT_TRUE(tooLarge.reported);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].title, u"Message"_qs);
}

TEST_F(ReceiptIntakeTest, WhatIsNoPictureIsRefusedForTheCallerToReport)
{
    QByteArray overLong = test::EncodeJpeg(test::QuarteredImage(16, 16), TJSAMP_420);
    // A valid JPEG padded with zeros to one byte past the limit, so what refuses it is its length
    // and not its content.
    overLong.resize(qsizetype(kMaxReceiptFileBytes) + 1, '\0');
    const QByteArray png = Png(test::QuarteredImage(16, 16));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "text", QByteArray("not a picture at all") },
        { "longer than the receipt limit", overLong },
        { "a PNG cut short", png.left(png.size() / 2) },
        { "a JPEG cut inside its headers", test::EncodeJpeg(test::QuarteredImage(16, 16), TJSAMP_420).left(40) },
    };
    for (const auto& c : cases) {
        test::RecordingPrompt prompt;
        const Taken taken = Take(c.bytes);
        EXPECT_TRUE(FAILED(taken.hr)) << c.name;
        // Not reported and no prompt, in contrast to a picture over the pixel limit: the caller
        // has to say what went wrong.
        EXPECT_FALSE(taken.reported) << c.name;
        EXPECT_TRUE(prompt.shown().isEmpty()) << c.name;
    }
    MallocBlock none;
    std::uint32_t length = 0;
    // Starts as true to show that the call sets it even when there is no buffer at all.
    bool reported = true;
    EXPECT_EQ(TakeInReceiptPicture(none, length, ReceiptOrigin::File, reported), E_FAIL);
    EXPECT_FALSE(reported);
}

TEST(ReceiptScalingTest, FitsWithinTheLimitKeepingTheAspect)
{
    // Both sides are scaled by sqrt(limit / pixels) and rounded down, which keeps the product
    // within the limit. 40000 x 100 is 4,000,000 pixels, the factor about 0.6928, so 27712.8 and
    // 69.3 become 27712 and 69. 20000 x 10 has just 200,000 pixels and stays, as no side is
    // limited by itself.
    const struct {
        QSize size;
        QSize fitted;
    } cases[] = {
        { QSize(1600, 1200), QSize(1600, 1200) },
        { QSize(100, 100), QSize(100, 100) },
        { QSize(1601, 1200), QSize(1600, 1199) },
        { QSize(4000, 3000), QSize(1600, 1200) },
        { QSize(3000, 4000), QSize(1200, 1600) },
        { QSize(20000, 10), QSize(20000, 10) },
        { QSize(40000, 100), QSize(27712, 69) },
    };
    for (const auto& c : cases) {
        const QSize fitted = FitWithinPixels(c.size, kMaxReceiptPixels);
        EXPECT_EQ(fitted, c.fitted) << c.size.width() << "x" << c.size.height();
        EXPECT_LE(std::uint64_t(fitted.width()) * std::uint64_t(fitted.height()), kMaxReceiptPixels);
    }
}

} // namespace
} // namespace fdx
