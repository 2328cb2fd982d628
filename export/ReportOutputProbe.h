#pragma once

#include <QStringView>

namespace fdx {

// Whether a report can be written to `path` without touching what is there now: its
// folder exists and takes new files, and a file already at the path can be opened for
// writing. Nothing is created, truncated or removed, so the previous report stays until the
// new one is complete.
bool CanWriteReportTo(QStringView path);

} // namespace fdx
