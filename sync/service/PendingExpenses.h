#pragma once

#include "platform/Guid.h"
#include "platform/HResult.h"

#include <vector>

namespace fdx {

// The expenses named by the values of the settings subkey "Sync", in the order they were
// flagged. No subkey means none; a value whose name is no id in registry form is passed over.
[[nodiscard]] HRESULT ReadPendingExpenses(std::vector<Guid>& ids);

} // namespace fdx
