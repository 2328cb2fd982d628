#include "export/zip/ZipWriter.h"

#include <QFile>

#include <array>
#include <bit>
#include <cstring>

namespace fdx {

namespace {

static_assert(std::endian::native == std::endian::little, "the eight-byte step reads words little-endian");

// Slicing-by-8: table k gives the CRC of a byte followed by k zero bytes, so eight bytes
// fold into the register with eight look-ups per step instead of one per byte.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables()
{
    CrcTables tables {};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (std::size_t k = 1; k < tables.size(); ++k)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
    }
    return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();
static_assert(kCrcTables[0][1] == 0x77073096u, "the reflected ISO 3309 polynomial of the ZIP application note");

constexpr std::size_t kFileChunk = 16384;

} // namespace

std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    crc = ~crc;
    while (length >= 8) {
        std::uint32_t low;
        std::uint32_t high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + 4, 4);
        low ^= crc;
        crc = kCrcTables[7][low & 0xFF] ^ kCrcTables[6][(low >> 8) & 0xFF] ^ kCrcTables[5][(low >> 16) & 0xFF]
            ^ kCrcTables[4][low >> 24] ^ kCrcTables[3][high & 0xFF] ^ kCrcTables[2][(high >> 8) & 0xFF]
            ^ kCrcTables[1][(high >> 16) & 0xFF] ^ kCrcTables[0][high >> 24];
        bytes += 8;
        length -= 8;
    }
    while (length-- > 0)
        crc = kCrcTables[0][(crc ^ *bytes++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

HRESULT FileCrc32(QStringView path, std::uint32_t& crc)
{
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly))
        return E_FAIL;
    const qint64 size = file.size();
    if (size < 0)
        return E_FAIL;
    // Read in pieces rather than into one buffer of the file's size, so a large part or
    // record costs no more memory than a small one.
    char buffer[kFileChunk];
    std::uint32_t result = 0;
    qint64 remaining = size;
    while (remaining > 0) {
        const qint64 got = file.read(buffer, std::min<qint64>(remaining, kFileChunk));
        // A file that ends before its size was read has changed under us; its CRC would not
        // describe the bytes that follow.
        if (got <= 0)
            return E_FAIL;
        result = Crc32(result, buffer, static_cast<std::size_t>(got));
        remaining -= got;
    }
    crc = result;
    return S_OK;
}

} // namespace fdx
