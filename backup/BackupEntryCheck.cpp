#include "backup/BackupEntryCheck.h"

#include "backup/ArchiveReads.h"
#include "backup/RecordEntryCheck.h"
#include "export/zip/ZipWriter.h"

#include <QIODevice>

#include <algorithm>
#include <new>

namespace fdx {

namespace {

constexpr std::uint64_t kReadChunk = 64 * 1024;

// The CRC of the data after the first `done` bytes, continued from `crc`.
HRESULT ContinueCrc(
    QIODevice& archive, const BackupEntry& entry, std::uint64_t done, std::vector<char>& chunk, std::uint32_t& crc)
{
    while (done < entry.size) {
        const auto length = static_cast<qint64>(std::min<std::uint64_t>(chunk.size(), entry.size - done));
        if (archive.read(chunk.data(), length) != length)
            return E_FAIL;
        crc = Crc32(crc, chunk.data(), static_cast<std::size_t>(length));
        done += static_cast<std::uint64_t>(length);
    }
    return S_OK;
}

HRESULT CheckEntry(QIODevice& archive, const BackupEntry& entry, std::vector<char>& chunk)
{
    std::uint8_t head[kRecordCheckBytes];
    const std::uint64_t headLength = std::min<std::uint64_t>(entry.size, kRecordCheckBytes);
    HRESULT hr = ReadAt(archive, entry.dataOffset, head, static_cast<qint64>(headLength));
    if (FAILED(hr))
        return hr;
    // A record the load would skip or hold without a date would leave the restore looking
    // complete while an expense is missing or misplaced.
    if (!IsLoadableRecord(head, entry.size))
        return E_INVALID_BACKUP;
    // CRC 0 is what backups carried before they had CRCs, and stays trusted.
    if (entry.crc32 == 0)
        return S_OK;
    std::uint32_t crc = Crc32(0, head, static_cast<std::size_t>(headLength));
    hr = ContinueCrc(archive, entry, headLength, chunk, crc);
    if (FAILED(hr))
        return hr;
    return crc == entry.crc32 ? S_OK : E_INVALID_BACKUP;
}

} // namespace

HRESULT CheckBackupEntries(QIODevice& archive, const std::vector<BackupEntry>& entries)
{
    std::vector<char> chunk;
    try {
        chunk.resize(kReadChunk);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    for (const BackupEntry& entry : entries) {
        const HRESULT hr = CheckEntry(archive, entry, chunk);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

} // namespace fdx
