#pragma once

#include "sync/FdxService.h"

#include <pthread.h>

namespace fdx {

class ExpenseCollection;
class ExpenseList;

// The program's objects a service is handed; the window words are opaque to it.
struct SyncContextWords {
    ExpenseList* list = nullptr;
    void* listViewManager = nullptr;
    void* mainWindow = nullptr;
    ExpenseCollection* collection = nullptr;
    void* listView = nullptr;
    void* toolbar = nullptr;
};

// The lock a service may hold around its own work; the program never takes it.
pthread_mutex_t* SyncLock();

// Fills the one context of the process, with the callbacks, and returns it. It lives until
// the process ends, since the service's thread is never stopped.
FdxSyncContext* BuildSyncContext(const SyncContextWords& words);

} // namespace fdx
