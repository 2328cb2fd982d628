#include "backup/BackupEntryCheck.h"

#include "backup/ArchiveReads.h"
#include "backup/RecordEntryCheck.h"

#include <QIODevice>

#include <algorithm>

namespace fdx {

HRESULT CheckBackupEntries(QIODevice& archive, const std::vector<BackupEntry>& entries)
{
    for (const BackupEntry& entry : entries) {
        std::uint8_t head[kRecordCheckBytes];
        const auto headLength = static_cast<qint64>(std::min<std::uint64_t>(entry.size, kRecordCheckBytes));
        const HRESULT hr = ReadAt(archive, entry.dataOffset, head, headLength);
        if (FAILED(hr))
            return hr;
        // A record the load would skip or hold without a date would leave the restore looking
        // complete while an expense is missing or misplaced.
        if (!IsLoadableRecord(head, entry.size))
            return E_INVALID_BACKUP;
    }
    return S_OK;
}

} // namespace fdx
