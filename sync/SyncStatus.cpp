/*
 * Counts the records in the list whose recognition flag is still set, writes that number to the
 * trace and returns it.
 */
#include "sync/SyncStatus.h"

#include "core/ExpenseList.h"
#include "platform/Trace.h"

namespace fdx {

std::uint32_t CheckExpenseSyncStatus(const ExpenseList& list)
{
    std::uint32_t pending = 0;
    for (const ExpenseRecord* record : list.entries()) {
        if (record->flags & kFlagRecognitionPending)
            ++pending;
    }
    TraceLine("CheckExpenseSyncStatus: " + QByteArray::number(pending) + "\n");
    return pending;
}

} // namespace fdx
