#pragma once

#include <cstdint>

namespace fdx {

class ExpenseList;

// How many listed expenses wait for recognition, also written to the trace as
// "CheckExpenseSyncStatus: %lu\n".
std::uint32_t CheckExpenseSyncStatus(const ExpenseList& list);

} // namespace fdx
