#include "sync/SyncContext.h"

#include "sync/SyncCallbacks.h"

namespace fdx {
namespace {

// Both are constant-initialised, so they exist before any thread does and are never destroyed
// under a service that still runs while the process ends.
pthread_mutex_t g_syncLock = PTHREAD_MUTEX_INITIALIZER;
FdxSyncContext g_context {};

} // namespace

pthread_mutex_t* SyncLock()
{
    return &g_syncLock;
}

FdxSyncContext* BuildSyncContext(const SyncContextWords& words)
{
    g_context.expenseList = words.list;
    g_context.listViewManager = words.listViewManager;
    g_context.mainWindow = words.mainWindow;
    g_context.syncLock = &g_syncLock;
    g_context.reserved = 0;
    g_context.expenseCollection = words.collection;
    g_context.listView = words.listView;
    g_context.toolbar = words.toolbar;
    g_context.findRecordById = FindRecordById;
    g_context.applyRecognitionResult = ApplyRecognitionResult;
    g_context.recordAtIndex = RecordAtIndex;
    g_context.appendRecordCopy = AppendRecordCopy;
    return &g_context;
}

} // namespace fdx
