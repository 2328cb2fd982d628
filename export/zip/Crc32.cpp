#include "export/zip/ZipWriter.h"

#include <QFile>

#include <libdeflate.h>

namespace fdx {

namespace {

constexpr std::size_t kFileChunk = 16384;

} // namespace

// libdeflate picks the fastest way this processor has (carry-less multiplication where there
// is one): a backup computes the CRC of every byte it stores, which a table at a time made
// the largest part of its work.
std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t length)
{
    // libdeflate answers a null buffer with a fresh CRC, which would drop a running one.
    return length == 0 ? crc : libdeflate_crc32(crc, data, length);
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
