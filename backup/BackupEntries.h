#pragma once

#include "platform/HResult.h"

#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

namespace fdx {

// An archive that is no backup this program can restore: its end record, a local header, an
// entry name or a size does not hold (ERROR_INVALID_DATA as a result code).
inline constexpr HRESULT E_INVALID_BACKUP = static_cast<HRESULT>(0x8007000Du);

// One entry of a backup archive: the record file name it restores to (ToRecordFileName),
// where its data lie, and their CRC-32 from the local header (0 when the writer left it out,
// as backups once did).
struct BackupEntry {
    QString name;
    std::uint64_t dataOffset = 0;
    std::uint64_t size = 0;
    std::uint32_t crc32 = 0;
};

// The entries of a backup archive, read the way every backup is laid out: as many local
// entries as the end record counts (ArchiveDirectory.h), one after the other from offset 0 up
// to the central directory, each a 30-byte local header, the name of a record file
// (RecordEntryName.h), no extra field but the ZIP64 extended information with the sizes of a
// large entry, and its stored data. The whole archive is checked before anything is
// extracted, so a malformed or hostile archive fails with E_INVALID_BACKUP and nothing is
// written; a failing read gives E_FAIL.
[[nodiscard]] HRESULT ReadBackupEntries(QIODevice& archive, std::vector<BackupEntry>& entries);

} // namespace fdx
