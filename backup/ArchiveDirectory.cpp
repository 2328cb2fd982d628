#include "backup/ArchiveDirectory.h"

#include "backup/ArchiveReads.h"
#include "backup/BackupEntries.h"

namespace fdx {

namespace {

constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr qint64 kEndRecordSize = 22;

} // namespace

HRESULT ReadArchiveDirectory(QIODevice& archive, ArchiveDirectory& directory)
{
    const qint64 size = archive.size();
    if (size < kEndRecordSize)
        return E_INVALID_BACKUP;
    const auto endStart = static_cast<std::uint64_t>(size - kEndRecordSize);
    unsigned char end[kEndRecordSize];
    const HRESULT hr = ReadAt(archive, endStart, end, kEndRecordSize);
    if (FAILED(hr))
        return hr;
    // With a comment after it the end record is not where it is looked for, and its count
    // would be read from whatever lies there.
    if (Read32(end) != kEndRecordSignature)
        return E_INVALID_BACKUP;
    const ArchiveDirectory found { Read16(end + 10), Read32(end + 16), Read32(end + 12) };
    // A count that differs between this disk and the whole archive belongs to an archive
    // split over several disks, whose entries are not all here.
    if (Read16(end + 8) != found.entryCount)
        return E_INVALID_BACKUP;
    if (found.offset > endStart || endStart - found.offset != found.size)
        return E_INVALID_BACKUP;
    directory = found;
    return S_OK;
}

} // namespace fdx
