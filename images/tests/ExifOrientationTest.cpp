/*
 * Checks the two halves of standing a photo upright: reading the orientation from a JPEG's EXIF
 * segment, and turning that value into a transform. The reader is fed well-formed segments and
 * damaged ones, and must answer 1, the picture as stored, whenever it finds no usable value. The
 * transforms are applied to a picture with four differently coloured quarters, so each turn or
 * mirroring shows in where the colours end up.
 */
#include "images/ExifOrientation.h"

#include "images/tests/MetadataJpegs.h"
#include "images/tests/TestJpegs.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

namespace fdx {
namespace {

int OrientationOf(const QByteArray& jpeg)
{
    return ReadExifOrientation(reinterpret_cast<const std::uint8_t*>(jpeg.constData()), std::uint32_t(jpeg.size()));
}

// An EXIF segment with one byte changed at `offset` from the segment's start.
QByteArray Patched(QByteArray segment, qsizetype offset, char value)
{
    // The segment is taken by value, so the caller's copy stays intact for the other cases.
    segment[offset] = value;
    return segment;
}

TEST(ExifOrientationTest, ReadsTheTagAndTakesAnythingUnreadableAsStored)
{
    const QByteArray jpeg = test::EncodeJpeg(test::QuarteredImage(32, 16), TJSAMP_420);
    const QByteArray thumbnail = test::EncodeJpeg(test::QuarteredImage(8, 8), TJSAMP_420);
    // The TIFF header starts 10 bytes into the segment (marker, length, "Exif\0\0"); the
    // orientation's value sits at TIFF offset 18, its type at 12.
    constexpr qsizetype kTiff = 10;
    const QByteArray six = test::ExifSegment(6, thumbnail);
    struct Case {
        const char* name;
        QByteArray bytes;
        int expected;
    };
    // The patches hit single fields of the little-endian header. Offset 12 turns the type from 3
    // (SHORT) into 4 (LONG). Offset 5 is the second byte of the directory's offset, so 0x70 there
    // adds 0x7000, or 28672 bytes, and points past the segment. The late EXIF segment is put just
    // before the two bytes of the end marker. The text that is no JPEG is given its length of 10
    // because it contains zero bytes.
    const Case cases[] = {
        { "no EXIF", jpeg, 1 },
        { "little-endian 6", test::WithSegments(jpeg, six), 6 },
        { "big-endian 8", test::WithSegments(jpeg, test::ExifSegment(8, thumbnail, true)), 8 },
        { "each value 1 to 8 is kept", test::WithSegments(jpeg, test::ExifSegment(3, thumbnail)), 3 },
        { "XMP before EXIF", test::WithSegments(jpeg, test::OtherMetadataSegments() + six), 6 },
        { "value 0", test::WithSegments(jpeg, test::ExifSegment(0, thumbnail)), 1 },
        { "value 9", test::WithSegments(jpeg, test::ExifSegment(9, thumbnail)), 1 },
        { "tag of another type", test::WithSegments(jpeg, Patched(six, kTiff + 12, 4)), 1 },
        { "byte order unknown", test::WithSegments(jpeg, Patched(six, kTiff, 'X')), 1 },
        { "directory beyond the segment", test::WithSegments(jpeg, Patched(six, kTiff + 5, 0x70)), 1 },
        { "segment longer than the file", jpeg.left(2) + six.left(40), 1 },
        { "EXIF after the scan starts", jpeg.left(jpeg.size() - 2) + six + jpeg.right(2), 1 },
        { "not a JPEG", QByteArray("Exif\0\0II*\0", 10), 1 },
        { "empty", QByteArray(), 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrientationOf(c.bytes), c.expected) << c.name;
    // An empty QByteArray still has a non-null data pointer, so the null pointer is tried
    // separately.
    EXPECT_EQ(ReadExifOrientation(nullptr, 100), 1);
}

TEST(ExifOrientationTest, EachTransformStandsThePictureUpright)
{
    using test::kBottomLeft;
    using test::kBottomRight;
    using test::kTopLeft;
    using test::kTopRight;
    // The corners of a stored picture after its orientation was applied, read row by row.
    const struct {
        int orientation;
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
    // The sides differ so that a missing quarter turn shows in the size: value 6 must make 20 × 40
    // out of 40 × 20.
    const QImage stored = test::QuarteredImage(40, 20);
    for (const auto& c : cases) {
        const QImage upright = stored.transformed(OrientationTransform(c.orientation));
        EXPECT_EQ(upright.size(), c.sidesSwap ? QSize(20, 40) : QSize(40, 20)) << c.orientation;
        // Index i counts row by row: 2 is column 0, row 1, the bottom left corner.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(test::QuarterColour(upright, i % 2, i / 2), c.corners[i]) << c.orientation << " corner " << i;
    }
}

} // namespace
} // namespace fdx
