#pragma once

#include "platform/HResult.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace fdx {

// The folder of the vCard files: the ContactsFolder setting, or when that is empty (or cannot
// be read) the one the desktop's address-book tools keep, $XDG_DATA_HOME/contacts.
[[nodiscard]] HRESULT ContactsFolderPath(QString& folder);
// The folder of the iCalendar files: the CalendarFolder setting, or $XDG_DATA_HOME/calendars
// (where a sync tool keeps one subfolder per calendar).
[[nodiscard]] HRESULT CalendarFolderPath(QString& folder);

// Every file below `folder`, subfolders included, whose name ends in `suffix` (any case),
// sorted by path so that the order never depends on the file system's. A folder that does
// not exist fails with the ENOENT result code; symbolic links to folders are not followed.
[[nodiscard]] HRESULT FindFilesBelow(const QString& folder, QStringView suffix, QStringList& files);

} // namespace fdx
