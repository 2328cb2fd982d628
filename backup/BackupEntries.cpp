#include "backup/BackupEntries.h"

#include "backup/RecordEntryName.h"

#include <QFile>

#include <new>

namespace fdx {

namespace {

// The two records of the ZIP application note that the restore reads.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kEndRecordSize = 22;
constexpr std::uint16_t kStored = 0;

std::uint16_t Read16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t Read32(const unsigned char* bytes)
{
    return Read16(bytes) | static_cast<std::uint32_t>(Read16(bytes + 2)) << 16;
}

HRESULT ReadAt(QFile& file, qint64 offset, void* buffer, qint64 length)
{
    if (!file.seek(offset) || file.read(static_cast<char*>(buffer), length) != length)
        return E_FAIL;
    return S_OK;
}

} // namespace

HRESULT ReadBackupEntries(QFile& archive, std::vector<BackupEntry>& entries)
{
    entries.clear();
    const qint64 size = archive.size();
    if (size < kEndRecordSize)
        return E_INVALID_BACKUP;
    unsigned char end[kEndRecordSize];
    HRESULT hr = ReadAt(archive, size - kEndRecordSize, end, kEndRecordSize);
    if (FAILED(hr))
        return hr;
    // With a comment after it the end record is not where it is looked for, and its count
    // would be read from whatever lies there.
    if (Read32(end) != kEndRecordSignature)
        return E_INVALID_BACKUP;
    const std::uint16_t count = Read16(end + 10);
    // The entries lie before the end record; each takes at least its local header.
    const qint64 entriesEnd = size - kEndRecordSize;
    if (count * kLocalHeaderSize > entriesEnd)
        return E_INVALID_BACKUP;

    std::vector<BackupEntry> found;
    try {
        found.reserve(count);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    qint64 position = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (entriesEnd - position < kLocalHeaderSize)
            return E_INVALID_BACKUP;
        unsigned char header[kLocalHeaderSize];
        hr = ReadAt(archive, position, header, kLocalHeaderSize);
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
        QString fileName;
        if (!ToRecordFileName(QByteArrayView(name, nameLength), fileName))
            return E_INVALID_BACKUP;
        // A size beyond the end of the file is never believed: nothing is read or made for it.
        const std::uint32_t dataSize = Read32(header + 18);
        if (dataSize > entriesEnd - position)
            return E_INVALID_BACKUP;
        found.push_back({ std::move(fileName), position, dataSize });
        position += dataSize;
    }
    entries = std::move(found);
    return S_OK;
}

} // namespace fdx
