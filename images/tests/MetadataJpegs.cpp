/*
 * Builds JPEG test data that carries metadata and scans JPEGs for it. Blocks are put together byte
 * by byte, wrapped by Segment in marker and length, and spliced in by WithSegments behind the
 * start-of-image marker. The two Holds functions share one walk over the segments, which ends at
 * the first scan, so entropy-coded data is not mistaken for markers.
 */
#include "images/tests/MetadataJpegs.h"

namespace fdx::test {
namespace {

class TiffWriter {
public:
    explicit TiffWriter(bool bigEndian)
        : m_bigEndian(bigEndian)
    {
    }

    void u16(std::uint16_t value)
    {
        if (m_bigEndian)
            bytes.append(char(value >> 8)).append(char(value & 0xFF));
        else
            bytes.append(char(value & 0xFF)).append(char(value >> 8));
    }
    void u32(std::uint32_t value)
    {
        if (m_bigEndian) {
            u16(std::uint16_t(value >> 16));
            u16(std::uint16_t(value));
        } else {
            u16(std::uint16_t(value));
            u16(std::uint16_t(value >> 16));
        }
    }
    void entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value)
    {
        u16(tag);
        u16(type);
        u32(count);
        // A SHORT value sits in the first two bytes of the value field.
        if (type == 3) {
            // Orientation 6 in big-endian order becomes 00 06 00 00; written as a 32-bit number
            // the 6 would land in the unused half.
            u16(std::uint16_t(value));
            u16(0);
        } else {
            u32(value);
        }
    }

    QByteArray bytes;

private:
    bool m_bigEndian;
};

QByteArray Segment(std::uint8_t marker, const QByteArray& body)
{
    QByteArray segment;
    // The length counts its own two bytes but not the marker: a 14-byte body gives 16. Two bytes
    // hold at most 65535, so a body may have up to 65533.
    const int length = int(body.size()) + 2;
    segment.append(char(0xFF)).append(char(marker)).append(char(length >> 8)).append(char(length & 0xFF));
    return segment + body;
}

} // namespace

QByteArray ExifSegment(std::uint16_t orientation, const QByteArray& thumbnail, bool bigEndian)
{
    // Offsets count from the byte order mark, not from "Exif". A directory is a 2-byte count, 12
    // bytes per entry and a 4-byte link to the next, giving 8, 38, 56 and 86; the writes below
    // must keep this order and these sizes.
    constexpr std::uint32_t kFirstDirectory = 8;
    constexpr std::uint32_t kGpsDirectory = kFirstDirectory + 2 + 2 * 12 + 4;
    constexpr std::uint32_t kThumbnailDirectory = kGpsDirectory + 2 + 12 + 4;
    constexpr std::uint32_t kThumbnail = kThumbnailDirectory + 2 + 2 * 12 + 4;
    TiffWriter tiff(bigEndian);
    tiff.bytes.append(bigEndian ? "MM" : "II");
    tiff.u16(42);
    tiff.u32(kFirstDirectory);
    tiff.u16(2);
    tiff.entry(0x0112, 3, 1, orientation);
    tiff.entry(0x8825, 4, 1, kGpsDirectory);
    tiff.u32(kThumbnailDirectory);
    // GPSLatitudeRef "N": enough to be a location.
    tiff.u16(1);
    // Two characters fit in the value field itself and must start at its first byte; both
    // constants come out as 4E 00 00 00.
    tiff.entry(0x0001, 2, 2, bigEndian ? 0x4E000000u : 0x0000004Eu);
    tiff.u32(0);
    tiff.u16(2);
    tiff.entry(0x0201, 4, 1, kThumbnail);
    tiff.entry(0x0202, 4, 1, std::uint32_t(thumbnail.size()));
    tiff.u32(0);
    tiff.bytes.append(thumbnail);
    return Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff.bytes);
}

QByteArray WithSegments(const QByteArray& jpeg, const QByteArray& segments)
{
    return jpeg.left(2) + segments + jpeg.mid(2);
}

QByteArray OtherMetadataSegments()
{
    // Explicit lengths keep the embedded zero bytes, at which a plain C string would end.
    const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29)
        + "<x:xmpmeta><exif:GPSLatitude>51,30.0N</exif:GPSLatitude></x:xmpmeta>";
    const QByteArray icc = QByteArray("ICC_PROFILE\0\1\1", 14) + QByteArray(128, '\0');
    const QByteArray photoshop = QByteArray("Photoshop 3.0\0", 14) + "8BIM\x04\x04" + QByteArray(8, '\0');
    return Segment(0xE1, xmp) + Segment(0xE2, icc) + Segment(0xED, photoshop) + Segment(0xFE, "taken at 12 Main Street");
}

namespace {

bool IsAdobeAt(const QByteArray& jpeg, qsizetype pos)
{
    return jpeg.mid(pos + 4, 5) == "Adobe";
}

template <typename Visit>
void ForEachSegment(const QByteArray& jpeg, Visit visit)
{
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && std::uint8_t(jpeg[pos]) == 0xFF) {
        const auto marker = std::uint8_t(jpeg[pos + 1]);
        if (marker == 0xDA)
            return;
        visit(marker, pos);
        // Marker plus the length, which includes itself: a segment at 2 with length 16 leads to
        // 20. Even a length of zero moves on by two, so the walk ends.
        pos += 2 + (std::uint8_t(jpeg[pos + 2]) << 8 | std::uint8_t(jpeg[pos + 3]));
    }
}

} // namespace

bool HoldsMetadata(const QByteArray& jpeg)
{
    bool holds = false;
    ForEachSegment(jpeg, [&](std::uint8_t marker, qsizetype pos) {
        // APP0, the JFIF header, does not count, and APP14 is let through only when it is Adobe's.
        if (marker == 0xFE || (marker >= 0xE1 && marker <= 0xEF && !(marker == 0xEE && IsAdobeAt(jpeg, pos))))
            holds = true;
    });
    return holds;
}

bool HoldsAdobeMarker(const QByteArray& jpeg)
{
    bool holds = false;
    ForEachSegment(jpeg, [&](std::uint8_t marker, qsizetype pos) {
        if (marker == 0xEE && IsAdobeAt(jpeg, pos))
            holds = true;
    });
    return holds;
}

} // namespace fdx::test
