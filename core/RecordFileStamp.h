#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <QString>

#include <cstdint>

namespace fdx {

// How a record file looked when it was read: which file it was (a file put in place by a
// rename is another inode) and its size and times to the nanosecond. A rescan of the data
// folder reads a file again only when its stamp differs, or when the stamp proves nothing.
struct RecordFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    // The file changed so shortly before the stamp was taken that a further write within the
    // file system's time step (up to 2 s on FAT) could have left every field as it was.
    bool recent = true;

    bool sameFileAs(const RecordFileStamp& other) const;
};

// Fails with the system error when the file cannot be reached; symbolic links are followed, as
// reading the record does.
[[nodiscard]] HRESULT StampRecordFile(const QString& path, RecordFileStamp& stamp);
// The same for a file already open.
[[nodiscard]] HRESULT StampOpenRecordFile(int fd, RecordFileStamp& stamp);

// A record file as the collection last read it.
struct LoadedRecordFile {
    RecordFileStamp stamp;
    ExpenseId id;
    // False when the file could not be read, or names an expense that another file holds: the
    // collection then has no record from it (or keeps the one of an older version).
    bool holdsRecord = false;
    // The last read of this version failed, and standard error has said so.
    bool unreadable = false;
};

} // namespace fdx
