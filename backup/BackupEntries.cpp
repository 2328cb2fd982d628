#include "backup/BackupEntries.h"

#include "backup/ArchiveDirectory.h"
#include "backup/ArchiveReads.h"
#include "backup/RecordEntryName.h"

#include <QIODevice>

#include <new>

namespace fdx {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint32_t kSee64Field = 0xFFFFFFFF;

// The compressed size from the local header's extra field, which may hold the ZIP64 extended
// information once and nothing else: its fields stand in the order of the header's sizes,
// each present only where the header's 32-bit field is all ones.
HRESULT ReadZip64Size(const QByteArray& extra, bool uncompressedIn64, bool compressedIn64, std::uint64_t& compressed)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(extra.constData());
    const auto length = static_cast<std::size_t>(extra.size());
    bool found = false;
    for (std::size_t at = 0; at < length;) {
        if (length - at < 4 || found || Read16(bytes + at) != kZip64ExtraId)
            return E_INVALID_BACKUP;
        const std::size_t dataLength = Read16(bytes + at + 2);
        at += 4;
        if (length - at < dataLength)
            return E_INVALID_BACKUP;
        const std::size_t compressedAt = uncompressedIn64 ? 8 : 0;
        if (compressedIn64) {
            if (dataLength < compressedAt + 8)
                return E_INVALID_BACKUP;
            compressed = Read64(bytes + at + compressedAt);
        }
        found = true;
        at += dataLength;
    }
    return compressedIn64 && !found ? E_INVALID_BACKUP : S_OK;
}

// One local entry at `position`, which moves past it. Nothing of it may lie at or past
// `entriesEnd`, where the central directory starts.
HRESULT ReadLocalEntry(QIODevice& archive, std::uint64_t entriesEnd, std::uint64_t& position, BackupEntry& entry)
{
    if (entriesEnd - position < kLocalHeaderSize)
        return E_INVALID_BACKUP;
    unsigned char header[kLocalHeaderSize];
    HRESULT hr = ReadAt(archive, position, header, kLocalHeaderSize);
    if (FAILED(hr))
        return hr;
    position += kLocalHeaderSize;
    // Data are taken as they lie: anything compressed would be restored as a corrupt record.
    if (Read32(header) != kLocalHeaderSignature || Read16(header + 8) != kStored)
        return E_INVALID_BACKUP;

    // Only a record file goes into the data folder: any other name, a folder part or a way
    // up included, would put there what the program then cannot load, or worse.
    const std::uint16_t nameLength = Read16(header + 26);
    if (nameLength != kRecordEntryNameLength || entriesEnd - position < nameLength)
        return E_INVALID_BACKUP;
    char name[kRecordEntryNameLength];
    hr = ReadAt(archive, position, name, nameLength);
    if (FAILED(hr))
        return hr;
    position += nameLength;
    if (!ToRecordFileName(QByteArrayView(name, nameLength), entry.name))
        return E_INVALID_BACKUP;

    const std::uint16_t extraLength = Read16(header + 28);
    if (entriesEnd - position < extraLength)
        return E_INVALID_BACKUP;
    QByteArray extra(extraLength, Qt::Uninitialized);
    hr = ReadAt(archive, position, extra.data(), extraLength);
    if (FAILED(hr))
        return hr;
    position += extraLength;
    entry.crc32 = Read32(header + 14);
    entry.size = Read32(header + 18);
    hr = ReadZip64Size(extra, Read32(header + 22) == kSee64Field, entry.size == kSee64Field, entry.size);
    if (FAILED(hr))
        return hr;
    // A size beyond the central directory is never believed: nothing is read or made for it.
    if (entry.size > entriesEnd - position)
        return E_INVALID_BACKUP;
    entry.dataOffset = position;
    position += entry.size;
    return S_OK;
}

} // namespace

HRESULT ReadBackupEntries(QIODevice& archive, std::vector<BackupEntry>& entries)
{
    entries.clear();
    ArchiveDirectory directory;
    HRESULT hr = ReadArchiveDirectory(archive, directory);
    if (FAILED(hr))
        return hr;
    // Each entry takes at least its local header and a record name.
    if (directory.entryCount > directory.offset / (kLocalHeaderSize + kRecordEntryNameLength))
        return E_INVALID_BACKUP;

    std::vector<BackupEntry> found;
    try {
        found.resize(directory.entryCount);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    std::uint64_t position = 0;
    for (BackupEntry& entry : found) {
        hr = ReadLocalEntry(archive, directory.offset, position, entry);
        if (FAILED(hr))
            return hr;
    }
    // The entries counted must be all there are: ending short of the central directory means
    // the count left some out.
    if (position != directory.offset)
        return E_INVALID_BACKUP;
    entries = std::move(found);
    return S_OK;
}

} // namespace fdx
