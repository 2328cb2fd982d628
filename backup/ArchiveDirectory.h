#pragma once

#include "platform/HResult.h"

#include <cstdint>

class QIODevice;

namespace fdx {

// What the end of a ZIP archive says of its central directory.
struct ArchiveDirectory {
    std::uint64_t entryCount = 0;
    // Where the central directory starts, which is where the entries before it end.
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// Reads the end record, the last 22 bytes of the archive (so there is no comment after it),
// and the ZIP64 end record when a locator right before the end record points to it; the
// classic fields must then agree with it or hold all ones. The directory must add up: one
// disk's worth of entries, and the central directory ending where the end records begin.
// Anything else fails with E_INVALID_BACKUP; a failing read gives E_FAIL.
[[nodiscard]] HRESULT ReadArchiveDirectory(QIODevice& archive, ArchiveDirectory& directory);

} // namespace fdx
