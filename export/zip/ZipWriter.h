#pragma once

#include "export/OutputFile.h"
#include "platform/HResult.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class QIODevice;

namespace fdx {

// One entry as the central directory will describe it.
struct ZipEntry {
    std::uint32_t nameLength = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeaderOffset = 0;
    QByteArray name; // 8-bit
    std::uint32_t crc32 = 0;
};

// A ZIP archive of stored entries written in one forward pass (ZIP application note): no
// compression, no data descriptor, no time stamp. An archive within the classic limits (at
// most 65535 entries, every size and offset below 4 GiB) uses version 1.0 features only;
// past them, the ZIP64 records of version 4.5 carry what the classic fields cannot: an extra
// field in the headers of an entry whose size or offset is too large, and the ZIP64 end
// record with its locator before the end record.
struct ZipWriter {
    OutputFile output;
    std::uint64_t centralDirectorySize = 0;
    std::uint64_t entriesSize = 0;
    std::vector<ZipEntry> entries;
};

[[nodiscard]] HRESULT CreateZip(ZipWriter& writer, QStringView path);
// The same archive written to a device the caller owns (tests, pipes).
[[nodiscard]] HRESULT CreateZipOnDevice(ZipWriter& writer, QIODevice* device);
// The whole source file as one entry; an empty source path makes a directory entry. The CRC
// is computed only when asked; otherwise the entry carries 0.
[[nodiscard]] HRESULT AddFileEntry(ZipWriter& writer, QStringView sourcePath, QStringView name, bool computeCrc);
// The whole source file as one entry with the CRC the caller computed as it wrote the file.
[[nodiscard]] HRESULT AddFileEntryWithCrc(ZipWriter& writer, QStringView sourcePath, QStringView name, std::uint32_t crc);
// The buffer as one entry, always with its CRC. The caller keeps the buffer.
[[nodiscard]] HRESULT AddMemoryEntry(ZipWriter& writer, const void* data, std::uint32_t length, QStringView name);
// The central directory and the end record; the archive is closed whatever happens.
[[nodiscard]] HRESULT FinishZip(ZipWriter& writer);
// Frees the entry table and drops an archive that is still open.
void ReleaseZip(ZipWriter& writer);

[[nodiscard]] HRESULT FileCrc32(QStringView path, std::uint32_t& crc);
// The CRC-32 of ISO 3309 (start 0xFFFFFFFF, final inversion), continued from `crc` so that
// data can be fed in pieces: Crc32(Crc32(0, a), b) == Crc32(0, a + b).
std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t length);

} // namespace fdx
