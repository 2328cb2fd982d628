/*
 * Checks turning a JPEG in place by multiples of 90 degrees. A picture with four differently
 * coloured quarters goes into an owned buffer, RotateJpeg swaps buffer and length for the turned
 * picture, and the result is decoded to see where the quarters went. Two routes are covered:
 * coefficients are rearranged without loss when the sides fit whole blocks, and other sizes are
 * decoded and encoded again. A turn that comes to nothing, or one that fails, must leave the
 * caller with the same pointer and bytes.
 */
#include "images/ImageCodec.h"
#include "images/tests/TestJpegs.h"

#include <gtest/gtest.h>

#include <turbojpeg.h>

namespace fdx {
namespace {

using test::QuarterColour;

// A picture in an fdx_malloc buffer, as the turn receives it.
struct TracedJpeg {
    explicit TracedJpeg(const QByteArray& jpeg)
        : bytes(test::TracedCopy(jpeg))
        , length(static_cast<std::uint32_t>(jpeg.size()))
    {
    }

    QByteArray toByteArray() const { return QByteArray(reinterpret_cast<const char*>(bytes.get()), length); }

    MallocBlock bytes;
    std::uint32_t length;
};

// Where the quarters of test::QuarteredImage end up, clockwise: after a quarter turn the
// bottom left comes to the top left.
struct Quarters {
    QRgb topLeft, topRight, bottomLeft, bottomRight;
};

// Follows the quarters through the given number of clockwise turns. The new value is built in full
// from the old one before it is assigned, so no quarter is overwritten while still needed. After
// two turns topLeft holds kBottomRight, as a half turn requires.
Quarters Turned(int turns)
{
    Quarters q { test::kTopLeft, test::kTopRight, test::kBottomLeft, test::kBottomRight };
    for (int i = 0; i < turns; ++i)
        q = Quarters { q.bottomLeft, q.topLeft, q.bottomRight, q.topRight };
    return q;
}

// The angle goes to RotateJpeg; clockwiseTurns is the same turn reduced to less than a full circle
// and drives the expectations. So -90 becomes 3, and 450, a full turn and 90 more, becomes 1.
struct RotationCase {
    const char* name;
    int width;
    int height;
    int subsampling;
    int angle;
    int clockwiseTurns;
};

// 64 × 48 fits whole 16-pixel blocks and turns losslessly; 61 × 45 does not and is
// encoded again.
const RotationCase kRotations[] = {
    { "lossless, 90", 64, 48, TJSAMP_420, 90, 1 },
    { "lossless, 180", 64, 48, TJSAMP_420, 180, 2 },
    { "lossless, 270", 64, 48, TJSAMP_420, 270, 3 },
    { "lossless, -90", 64, 48, TJSAMP_420, -90, 3 },
    { "lossless, 450", 64, 48, TJSAMP_420, 450, 1 },
    { "re-encoded, 90", 61, 45, TJSAMP_420, 90, 1 },
    { "re-encoded, 180", 61, 45, TJSAMP_420, 180, 2 },
    { "re-encoded, 270", 61, 45, TJSAMP_420, 270, 3 },
    { "re-encoded 4:4:4, 90", 61, 45, TJSAMP_444, 90, 1 },
};

TEST(JpegRotationTest, TurnsClockwiseAndSwapsTheSides)
{
    for (const RotationCase& c : kRotations) {
        SCOPED_TRACE(c.name);
        TracedJpeg jpeg(test::EncodeJpeg(test::QuarteredImage(c.width, c.height), c.subsampling));
        ASSERT_EQ(RotateJpeg(jpeg.bytes, jpeg.length, c.angle), S_OK);

        std::uint32_t width = 0;
        std::uint32_t height = 0;
        ASSERT_EQ(GetJpegDimensions(jpeg.bytes.get(), jpeg.length, width, height), S_OK);
        // An odd number of quarter turns swaps the sides: 61 x 45 turned by 90 must report 45 x
        // 61.
        const bool sideways = c.clockwiseTurns % 2 == 1;
        EXPECT_EQ(width, static_cast<std::uint32_t>(sideways ? c.height : c.width));
        EXPECT_EQ(height, static_cast<std::uint32_t>(sideways ? c.width : c.height));

        const QImage picture = test::DecodeJpeg(jpeg.toByteArray());
        const Quarters expected = Turned(c.clockwiseTurns);
        EXPECT_TRUE(test::Near(QuarterColour(picture, 0, 0), expected.topLeft));
        EXPECT_TRUE(test::Near(QuarterColour(picture, 1, 0), expected.topRight));
        EXPECT_TRUE(test::Near(QuarterColour(picture, 0, 1), expected.bottomLeft));
        EXPECT_TRUE(test::Near(QuarterColour(picture, 1, 1), expected.bottomRight));
    }
}

TEST(JpegRotationTest, WholeBlocksTurnWithoutLoss)
{
    // Grey-scale blocks are 8 x 8 pixels, so 24 x 16 counts as whole although 24 is no multiple of
    // 16.
    const struct {
        const char* name;
        int width;
        int height;
        int subsampling;
    } cases[] = { { "colour", 64, 48, TJSAMP_420 }, { "grey-scale", 24, 16, TJSAMP_GRAY } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = test::EncodeJpeg(test::QuarteredImage(c.width, c.height), c.subsampling);
        TracedJpeg jpeg(original);
        for (int turn = 0; turn < 4; ++turn)
            ASSERT_EQ(RotateJpeg(jpeg.bytes, jpeg.length, 90), S_OK);
        // Four quarter turns of the coefficients give them back exactly; a decode and
        // encode in between would have changed pixels.
        EXPECT_EQ(test::DecodeJpeg(jpeg.toByteArray()), test::DecodeJpeg(original));
    }
}

TEST(JpegRotationTest, TurnsSamplingFactorsTurboJpegHasNoNameFor)
{
    ASSERT_FALSE(test::UnusualSamplingJpeg().isEmpty());
    TracedJpeg jpeg(test::UnusualSamplingJpeg());
    ASSERT_EQ(RotateJpeg(jpeg.bytes, jpeg.length, 90), S_OK);
    const QImage picture = test::DecodeJpeg(jpeg.toByteArray());
    EXPECT_EQ(picture.size(), QSize(30, 40));
    EXPECT_TRUE(test::Near(QuarterColour(picture, 0, 0), test::kBottomLeft));
}

TEST(JpegRotationTest, AngleZeroLeavesTheBufferAlone)
{
    // Bytes that are no JPEG still succeed, so the angle is settled before the content matters; a
    // null buffer is accepted for the same reason.
    TracedJpeg garbage(QByteArrayLiteral("not a picture"));
    std::uint8_t* const before = garbage.bytes.get();
    EXPECT_EQ(RotateJpeg(garbage.bytes, garbage.length, 0), S_OK);
    EXPECT_EQ(garbage.bytes.get(), before);
    EXPECT_EQ(garbage.toByteArray(), QByteArrayLiteral("not a picture"));

    std::uint8_t* none = nullptr;
    std::uint32_t length = 0;
    EXPECT_EQ(RotateJpeg(none, length, 0), S_OK);
}

TEST(JpegRotationTest, FullTurnsChangeNothing)
{
    // 61 x 45 would be encoded again by a real turn, so equal bytes show that 360 and -720 were
    // treated as no turn at all.
    const QByteArray original = test::EncodeJpeg(test::QuarteredImage(61, 45), TJSAMP_420);
    TracedJpeg jpeg(original);
    std::uint8_t* const before = jpeg.bytes.get();
    EXPECT_EQ(RotateJpeg(jpeg.bytes, jpeg.length, 360), S_OK);
    EXPECT_EQ(RotateJpeg(jpeg.bytes, jpeg.length, -720), S_OK);
    EXPECT_EQ(jpeg.bytes.get(), before);
    EXPECT_EQ(jpeg.toByteArray(), original);
}

TEST(JpegRotationTest, FailureKeepsTheCallersBuffer)
{
    // The two sizes lead to the lossless and the re-encoding route, and both must report failure
    // on cut data. The error codes tell broken data, a size too large to decode and an unusable
    // angle apart.
    const QByteArray good = test::EncodeJpeg(test::QuarteredImage(64, 48), TJSAMP_420);
    const QByteArray odd = test::EncodeJpeg(test::QuarteredImage(61, 45), TJSAMP_420);
    const qsizetype scan = test::MarkerOffset(good, 0xDA);
    const struct {
        const char* name;
        QByteArray bytes;
        int angle;
        HRESULT expected;
    } cases[] = {
        { "not a picture", QByteArrayLiteral("not a picture at all"), 90, E_FAIL },
        { "cut in the headers", good.left(scan - 4), 90, E_FAIL },
        { "cut in the scan data, lossless size", good.left(scan + 40), 90, E_FAIL },
        { "cut in the scan data, odd size", odd.left(test::MarkerOffset(odd, 0xDA) + 40), 180, E_FAIL },
        { "forged huge size", test::WithFrameSize(good, 60000, 50000), 90, E_OUTOFMEMORY },
        { "angle that is no multiple of 90", good, 45, E_INVALIDARG },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TracedJpeg jpeg(c.bytes);
        // Comparing the pointer as well as the bytes rules out a buffer that was replaced by an
        // equal copy.
        std::uint8_t* const before = jpeg.bytes.get();
        EXPECT_EQ(RotateJpeg(jpeg.bytes, jpeg.length, c.angle), c.expected);
        EXPECT_EQ(jpeg.bytes.get(), before);
        EXPECT_EQ(jpeg.toByteArray(), c.bytes);
    }

    std::uint8_t* none = nullptr;
    std::uint32_t length = 12;
    EXPECT_EQ(RotateJpeg(none, length, 90), E_FAIL);
    EXPECT_EQ(length, 12u);
}

} // namespace
} // namespace fdx
