#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

namespace fdx {

// The tags of a recognition result, in the order they are looked for.
inline constexpr const char* kResultTags[] = {
    "ExpenseID",
    "ExpenseDate",
    "ExpenseAmount",
    "ExpenseVendor",
    "ExpenseCategory",
    "ExpenseType",
    "ExpenseDescription",
};

// Every text value keeps at most this many characters, one less than its shortest array.
inline constexpr int kResultValueLength = 49;

// Reads a service's tagged result text (Windows-1252, NUL-terminated) into `record`, which
// comes back with no magic, header size or id. Each tag is looked for from the end of the
// last one found, so a tag out of order is missed. Fails, leaving `record` zeroed, on an id
// that is no number, an amount that does not parse, or no vendor.
[[nodiscard]] HRESULT ParseRecognitionResult(const char* text, ExpenseRecord& record);

} // namespace fdx
