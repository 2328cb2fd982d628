// A recognition service for the tests, built in variants that differ in their version block.
// Its SyncLoop sends the results a test queues with TestServiceSend, one at a time, and keeps
// what each call returned; TestServiceStop ends every loop that runs.
#include "sync/FdxService.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#ifndef FDX_TEST_NO_VERSION
extern "C" FDX_SERVICE_EXPORT const FdxVersionInfo VS_VERSION_INFO = {
    FDX_TEST_SIGNATURE,
    FDX_VERSION_MAJOR,
    FDX_VERSION_MINOR,
    FDX_VERSION_PATCH,
    FDX_VERSION_TWEAK + FDX_TEST_REVISION_OFFSET,
};
#endif

namespace {

struct Queued {
    FdxExpenseId id;
    std::string text;
};

struct ServiceState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Queued> queue;
    std::vector<FdxResult> results;
    // Each stop ends the loops of the term before it.
    unsigned term = 0;
    int loopsStarted = 0;
    const FdxSyncContext* context = nullptr;
};

// Never destroyed: the process may end while a loop waits on it.
ServiceState& State()
{
    static ServiceState* const state = new ServiceState;
    return *state;
}

} // namespace

#ifndef FDX_TEST_NO_LOOP
extern "C" FDX_SERVICE_EXPORT void* SyncLoop(void* argument)
{
    const auto* context = static_cast<const FdxSyncContext*>(argument);
    ServiceState& state = State();
    std::unique_lock lock(state.mutex);
    const unsigned term = state.term;
    ++state.loopsStarted;
    state.context = context;
    state.changed.notify_all();
    for (;;) {
        state.changed.wait(lock, [&] { return state.term != term || !state.queue.empty(); });
        if (state.term != term)
            return nullptr;
        const Queued next = state.queue.front();
        state.queue.pop_front();
        lock.unlock();
        const FdxResult result = context->applyRecognitionResult(
            &next.id, 0, context->expenseList, context->listView, context->toolbar, context->listViewManager, next.text.c_str());
        lock.lock();
        state.results.push_back(result);
        state.changed.notify_all();
    }
}
#endif

extern "C" FDX_SERVICE_EXPORT void TestServiceSend(const FdxExpenseId* id, const char* text)
{
    ServiceState& state = State();
    const std::lock_guard lock(state.mutex);
    state.queue.push_back({ *id, text });
    state.changed.notify_all();
}

// The results so far, up to `capacity` of them; the count of all.
extern "C" FDX_SERVICE_EXPORT int TestServiceResults(FdxResult* results, int capacity)
{
    ServiceState& state = State();
    const std::lock_guard lock(state.mutex);
    for (int i = 0; i < capacity && i < static_cast<int>(state.results.size()); ++i)
        results[i] = state.results[static_cast<std::size_t>(i)];
    return static_cast<int>(state.results.size());
}

extern "C" FDX_SERVICE_EXPORT int TestServiceLoopsStarted()
{
    ServiceState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.loopsStarted;
}

extern "C" FDX_SERVICE_EXPORT const FdxSyncContext* TestServiceContext()
{
    ServiceState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.context;
}

extern "C" FDX_SERVICE_EXPORT void TestServiceStop()
{
    ServiceState& state = State();
    const std::lock_guard lock(state.mutex);
    ++state.term;
    state.queue.clear();
    state.results.clear();
    state.changed.notify_all();
}
