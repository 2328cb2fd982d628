#pragma once

#include "core/ExpenseList.h"
#include "platform/HResult.h"
#include "platform/Progress.h"

#include <QStringView>

namespace fdx {

// Extracts every entry of the backup archive at archivePath into the data folder, asking once
// (kOverwriteDuplicatesText) before the first entry that would replace an existing record
// file; Yes overwrites every such file, No keeps them as they are and restores the other
// entries. Each entry replaces its file only when it is completely written. Then reloads the
// list's collection from the data folder, adds every record's field 1 and field 2 texts to
// the Categories and Types lists, and rebuilds the list under its own date filter and sort,
// so it shows what those criteria say. A malformed archive, and one with an entry that is
// not what its CRC says or would not load as an expense, fails with E_INVALID_BACKUP
// (BackupEntries.h) before anything is written. Any failure, an empty path included, is
// shown to the user as kRestoreBackupFailedText. Progress, when given, is told after each
// extracted entry.
[[nodiscard]] HRESULT RestoreBackup(QStringView archivePath, ExpenseList& list, Progress* progress = nullptr);

} // namespace fdx
