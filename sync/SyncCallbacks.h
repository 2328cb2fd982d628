#pragma once

#include "sync/FdxService.h"

class QObject;

namespace fdx {

class ExpenseList;
class SyncWindow;

// The callbacks work on this list and window, on the thread of `guiObject`, until the window
// closes them. Closing lets go of every call still waiting, with E_FAIL, and fails those that
// come later; a window that was replaced by another closes nothing.
void OpenSyncCallbacks(ExpenseList& list, SyncWindow& window, QObject* guiObject);
void CloseSyncCallbacks(const SyncWindow& window);

} // namespace fdx

// The four callbacks of the context, with the C calling convention a service expects. Each
// does its work on the GUI thread and waits for it.
extern "C" {
FdxResult FindRecordById(const FdxExpenseId* id, FdxExpenseRecord** record);
FdxResult ApplyRecognitionResult(const FdxExpenseId* id, uint32_t unused, void* expenseList, void* listView, void* toolbar,
    void* listViewManager, const char* result);
FdxExpenseRecord* RecordAtIndex(uint32_t index);
FdxResult AppendRecordCopy(const FdxExpenseRecord* record);
}
