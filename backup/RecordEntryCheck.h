#pragma once

#include "core/ExpenseRecord.h"

#include <cstdint>

namespace fdx {

// How many leading bytes of an entry's data IsLoadableRecord looks at: the longer header.
inline constexpr std::uint32_t kRecordCheckBytes = kVersion1HeaderSize;

// Whether data of `size` bytes, whose first min(size, kRecordCheckBytes) bytes are `head`,
// make a record file that loads as an expense: the whole header of its version (magic or
// not), a version-2 header that gives its own size as 872, and a date that is a day of the
// calendar.
bool IsLoadableRecord(const std::uint8_t* head, std::uint64_t size);

} // namespace fdx
