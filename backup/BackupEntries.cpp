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
    // Data are taken as they lie after the name: anything compressed, or an extra field
    // in between, would be restored as a corrupt record file.
    if (Read32(header) != kLocalHeaderSignature || Read16(header + 8) != kStored || Read16(header + 28) != 0)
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

    // A size beyond the central directory is never believed: nothing is read or made for it.
    entry.crc32 = Read32(header + 14);
    entry.size = Read32(header + 18);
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
