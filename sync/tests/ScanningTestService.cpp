// A recognition service for the journeys, working as a real one does: it looks through the
// collection for expenses that wait for recognition and sends each the result text named by
// FDX_TEST_SERVICE_RESULT, the first time after FDX_TEST_SERVICE_DELAY_MS milliseconds. It
// keeps looking until the program ends.
#include "sync/FdxService.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

extern "C" FDX_SERVICE_EXPORT const FdxVersionInfo VS_VERSION_INFO = {
    FDX_VERSION_SIGNATURE,
    FDX_VERSION_MAJOR,
    FDX_VERSION_MINOR,
    FDX_VERSION_PATCH,
    FDX_VERSION_TWEAK,
};

namespace {

int DelayMilliseconds()
{
    const char* delay = std::getenv("FDX_TEST_SERVICE_DELAY_MS");
    return delay != nullptr ? std::atoi(delay) : 0;
}

// The id of the first pending expense; false when there is none.
bool FindPending(const FdxSyncContext& context, FdxExpenseId& id)
{
    for (uint32_t index = 0;; ++index) {
        const FdxExpenseRecord* record = context.recordAtIndex(index);
        if (record == nullptr)
            return false;
        // Copied at once: the record is the program's.
        if (record->flags & FDX_FLAG_RECOGNITION_PENDING) {
            id = record->id;
            return true;
        }
    }
}

} // namespace

extern "C" FDX_SERVICE_EXPORT void* SyncLoop(void* argument)
{
    const auto* context = static_cast<const FdxSyncContext*>(argument);
    const char* text = std::getenv("FDX_TEST_SERVICE_RESULT");
    const std::string result = text != nullptr ? text : "";
    std::this_thread::sleep_for(std::chrono::milliseconds(DelayMilliseconds()));
    for (;;) {
        FdxExpenseId id;
        // A result that does not apply would be sent again and again.
        if (FindPending(*context, id)
            && context->applyRecognitionResult(
                   &id, 0, context->expenseList, context->listView, context->toolbar, context->listViewManager, result.c_str())
                < 0)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}
