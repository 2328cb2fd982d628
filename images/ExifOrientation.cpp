/*
 * Finds how a JPEG's picture is turned and gives the matrix that sets it upright.
 * ReadExifOrientation walks the marker segments up to the first EXIF block and hands its TIFF part
 * to OrientationInTiff, which searches the first directory through a TiffReader. Whatever is
 * missing or malformed ends as kOrientationAsStored, so callers get a usable value and no error.
 * OrientationTransform takes that value separately and reads no bytes.
 */
#include "images/ExifOrientation.h"

#include <cstring>
#include <optional>

namespace fdx {
namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTiffShort = 3;
constexpr char kExifHeader[] = { 'E', 'x', 'i', 'f', 0, 0 };

// A bounded view of the TIFF structure inside an APP1 segment; every read checks its offset.
class TiffReader {
public:
    TiffReader(const std::uint8_t* data, std::uint32_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool readByteOrder()
    {
        // A TIFF header is 8 bytes: byte order, the number 42, then the directory's offset. The
        // order must be set before any number is read.
        if (m_size < 8)
            return false;
        if (m_data[0] == 'I' && m_data[1] == 'I')
            m_littleEndian = true;
        else if (m_data[0] == 'M' && m_data[1] == 'M')
            m_littleEndian = false;
        else
            return false;
        return u16(2) == 42;
    }

    std::optional<std::uint16_t> u16(std::uint32_t offset) const
    {
        // Subtracting after the first test cannot wrap, whereas offset + 2 could for an offset
        // near 2^32.
        if (offset > m_size || m_size - offset < 2)
            return std::nullopt;
        const std::uint8_t* p = m_data + offset;
        return static_cast<std::uint16_t>(m_littleEndian ? p[0] | p[1] << 8 : p[0] << 8 | p[1]);
    }

    std::optional<std::uint32_t> u32(std::uint32_t offset) const
    {
        if (offset > m_size || m_size - offset < 4)
            return std::nullopt;
        // Both halves lie within the four bytes just checked, so neither optional can be empty.
        const std::uint32_t first = *u16(offset);
        const std::uint32_t second = *u16(offset + 2);
        return m_littleEndian ? first | second << 16 : first << 16 | second;
    }

private:
    const std::uint8_t* m_data;
    std::uint32_t m_size;
    bool m_littleEndian = true;
};

int OrientationInTiff(const std::uint8_t* data, std::uint32_t size)
{
    TiffReader tiff(data, size);
    if (!tiff.readByteOrder())
        return kOrientationAsStored;
    const auto directory = tiff.u32(4);
    if (!directory)
        return kOrientationAsStored;
    const auto count = tiff.u16(*directory);
    if (!count)
        return kOrientationAsStored;
    for (std::uint32_t i = 0; i < *count; ++i) {
        // Each entry is 12 bytes: tag, type, count, then the value itself when it fits in 4.
        const std::uint64_t entry = std::uint64_t(*directory) + 2 + 12 * std::uint64_t(i);
        // Computed in 64 bits because the directory offset comes from the file and may be close to
        // 2^32. With a directory at 8, entry 0 starts at 10 and entry 1 at 22. A count larger than
        // the data holds ends the search here.
        if (entry + 12 > size)
            break;
        const auto offset = static_cast<std::uint32_t>(entry);
        if (tiff.u16(offset) != kOrientationTag)
            continue;
        // The first orientation entry decides, even when its type or count is wrong; later ones
        // are not tried.
        if (tiff.u16(offset + 2) != kTiffShort || tiff.u32(offset + 4) != 1u)
            return kOrientationAsStored;
        // A lone 16-bit value fills the first two bytes of the four-byte field in either byte
        // order, so the same offset serves both.
        const auto value = tiff.u16(offset + 8);
        return value && *value >= 1 && *value <= 8 ? int(*value) : kOrientationAsStored;
    }
    return kOrientationAsStored;
}

} // namespace

int ReadExifOrientation(const std::uint8_t* bytes, std::uint32_t length)
{
    if (!bytes || length < 4 || bytes[0] != kMarkerPrefix || bytes[1] != kStartOfImage)
        return kOrientationAsStored;
    std::uint32_t pos = 2;
    // pos never passes length, so the unsigned subtraction cannot wrap. Four bytes are a marker
    // and its segment length.
    while (length - pos >= 4) {
        if (bytes[pos] != kMarkerPrefix)
            return kOrientationAsStored;
        const std::uint8_t marker = bytes[pos + 1];
        // Fill bytes may stand before a marker.
        if (marker == kMarkerPrefix) {
            ++pos;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage)
            return kOrientationAsStored;
        const std::uint32_t segment = std::uint32_t(bytes[pos + 2]) << 8 | bytes[pos + 3];
        // The stored length counts its own two bytes but not the marker. For a segment at 2 with
        // length 34, the body is 32 bytes from 6 and the next marker stands at 38.
        if (segment < 2 || segment > length - pos - 2)
            return kOrientationAsStored;
        const std::uint8_t* body = bytes + pos + 4;
        const std::uint32_t bodySize = segment - 2;
        // APP1 also carries other data such as XMP, so a segment without the EXIF header is passed
        // over.
        if (marker == kApp1 && bodySize >= sizeof kExifHeader && std::memcmp(body, kExifHeader, sizeof kExifHeader) == 0)
            return OrientationInTiff(body + sizeof kExifHeader, bodySize - std::uint32_t(sizeof kExifHeader));
        pos += 2 + segment;
    }
    return kOrientationAsStored;
}

QTransform OrientationTransform(int orientation)
{
    // Qt's y axis points down, so a positive angle turns clockwise; a scale of -1 mirrors.
    switch (orientation) {
    case 2:
        return QTransform::fromScale(-1, 1);
    case 3:
        return QTransform().rotate(180);
    case 4:
        return QTransform::fromScale(1, -1);
    // Qt applies the left factor first: the turn takes (x, y) to (-y, x), and the mirror makes
    // that (y, x), a flip along the main diagonal. Case 7 ends at (-y, -x) instead.
    case 5:
        return QTransform().rotate(90) * QTransform::fromScale(-1, 1);
    case 6:
        return QTransform().rotate(90);
    case 7:
        return QTransform().rotate(90) * QTransform::fromScale(1, -1);
    case 8:
        return QTransform().rotate(270);
    default:
        return QTransform();
    }
}

} // namespace fdx
