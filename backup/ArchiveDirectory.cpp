#include "backup/ArchiveDirectory.h"

#include "backup/ArchiveReads.h"
#include "backup/BackupEntries.h"

namespace fdx {

namespace {

constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint32_t kZip64EndRecordSignature = 0x06064B50;
constexpr qint64 kEndRecordSize = 22;
constexpr qint64 kZip64LocatorSize = 20;
constexpr qint64 kZip64EndRecordSize = 56;
// What the record's own size field leaves out: its signature and that field.
constexpr std::uint64_t kZip64EndRecordLead = 12;

// All ones in a classic field means that the ZIP64 end record holds the value.
constexpr std::uint16_t kSee64Count = 0xFFFF;
constexpr std::uint32_t kSee64Field = 0xFFFFFFFF;

// The classic end record: the last 22 bytes, so that no comment follows it.
HRESULT ReadEndRecord(QIODevice& archive, std::uint64_t endStart, ArchiveDirectory& directory, std::uint16_t& diskCount)
{
    unsigned char end[kEndRecordSize];
    const HRESULT hr = ReadAt(archive, endStart, end, kEndRecordSize);
    if (FAILED(hr))
        return hr;
    // With a comment after it the end record is not where it is looked for, and its count
    // would be read from whatever lies there.
    if (Read32(end) != kEndRecordSignature)
        return E_INVALID_BACKUP;
    diskCount = Read16(end + 8);
    directory = { Read16(end + 10), Read32(end + 16), Read32(end + 12) };
    return S_OK;
}

// The ZIP64 end record that the locator at `locatorStart` points to, which must lie right
// before the locator. Gives where the record starts, which is where the directory ends.
HRESULT ReadZip64EndRecord(QIODevice& archive, std::uint64_t locatorStart, const unsigned char* locator,
    ArchiveDirectory& directory, std::uint64_t& diskCount, std::uint64_t& recordStart)
{
    recordStart = Read64(locator + 8);
    if (recordStart > locatorStart || locatorStart - recordStart < kZip64EndRecordSize)
        return E_INVALID_BACKUP;
    unsigned char record[kZip64EndRecordSize];
    const HRESULT hr = ReadAt(archive, recordStart, record, kZip64EndRecordSize);
    if (FAILED(hr))
        return hr;
    if (Read32(record) != kZip64EndRecordSignature || Read64(record + 4) != locatorStart - recordStart - kZip64EndRecordLead)
        return E_INVALID_BACKUP;
    diskCount = Read64(record + 24);
    directory = { Read64(record + 32), Read64(record + 48), Read64(record + 40) };
    return S_OK;
}

// Where the ZIP64 end record holds the values, the classic fields must either say so or agree.
bool ClassicFieldsAgree(
    const ArchiveDirectory& classic, std::uint16_t classicDiskCount, const ArchiveDirectory& zip64, std::uint64_t zip64DiskCount)
{
    const auto agrees
        = [](std::uint64_t field, std::uint64_t see64, std::uint64_t value) { return field == see64 || field == value; };
    return agrees(classic.entryCount, kSee64Count, zip64.entryCount) && agrees(classicDiskCount, kSee64Count, zip64DiskCount)
        && agrees(classic.offset, kSee64Field, zip64.offset) && agrees(classic.size, kSee64Field, zip64.size);
}

} // namespace

HRESULT ReadArchiveDirectory(QIODevice& archive, ArchiveDirectory& directory)
{
    const qint64 size = archive.size();
    if (size < kEndRecordSize)
        return E_INVALID_BACKUP;
    const auto endStart = static_cast<std::uint64_t>(size - kEndRecordSize);
    ArchiveDirectory found;
    std::uint16_t classicDiskCount = 0;
    HRESULT hr = ReadEndRecord(archive, endStart, found, classicDiskCount);
    if (FAILED(hr))
        return hr;
    std::uint64_t diskCount = classicDiskCount;
    std::uint64_t directoryEnd = endStart;

    // Past 65535 entries or 4 GiB the locator of the ZIP64 end record stands right before the
    // end record.
    unsigned char locator[kZip64LocatorSize];
    if (endStart >= kZip64LocatorSize) {
        const std::uint64_t locatorStart = endStart - kZip64LocatorSize;
        hr = ReadAt(archive, locatorStart, locator, kZip64LocatorSize);
        if (FAILED(hr))
            return hr;
        if (Read32(locator) == kZip64LocatorSignature) {
            ArchiveDirectory zip64;
            hr = ReadZip64EndRecord(archive, locatorStart, locator, zip64, diskCount, directoryEnd);
            if (FAILED(hr))
                return hr;
            if (!ClassicFieldsAgree(found, classicDiskCount, zip64, diskCount))
                return E_INVALID_BACKUP;
            found = zip64;
        }
    }
    // A count that differs between this disk and the whole archive belongs to an archive
    // split over several disks, whose entries are not all here.
    if (diskCount != found.entryCount)
        return E_INVALID_BACKUP;
    if (found.offset > directoryEnd || directoryEnd - found.offset != found.size)
        return E_INVALID_BACKUP;
    directory = found;
    return S_OK;
}

} // namespace fdx
