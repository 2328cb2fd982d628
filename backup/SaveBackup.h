#pragma once

#include "platform/HResult.h"
#include "platform/Progress.h"

#include <QStringView>

namespace fdx {

// Writes every record file of the data folder, in the order the folder lists them, into a
// ZIP archive at archivePath: one stored entry per file under its file name, with its CRC.
// The archive replaces what stood at the path only once it is complete. An empty data folder
// succeeds and creates no file. Any failure, an empty path included, is shown to the user as
// kSaveBackupFailedText. Progress, when given, is told after each entry.
[[nodiscard]] HRESULT SaveBackup(QStringView archivePath, Progress* progress = nullptr);

} // namespace fdx
