#pragma once

#include "backup/BackupEntries.h"
#include "platform/HResult.h"

#include <vector>

class QIODevice;

namespace fdx {

// Reads what every entry of `entries` holds, before any of them is written anywhere: each must
// be a record file that loads as an expense (IsLoadableRecord), and its data must have the
// CRC-32 its local header gives unless that is 0, or the archive fails with E_INVALID_BACKUP.
// A failing read gives E_FAIL.
[[nodiscard]] HRESULT CheckBackupEntries(QIODevice& archive, const std::vector<BackupEntry>& entries);

} // namespace fdx
