#pragma once

#include "platform/Guid.h"
#include "platform/HResult.h"

namespace fdx {

// Expenses whose receipt waits for recognition are named, in registry form, as values of
// the settings subkey "Sync".
[[nodiscard]] HRESULT SetSyncFlag(const Guid& id);
// Fails when the expense had no flag; callers that only tidy up ignore that.
[[nodiscard]] HRESULT ClearSyncFlag(const Guid& id);

} // namespace fdx
