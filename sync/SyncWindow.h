#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

namespace fdx {

// What applying a recognised receipt needs from the window that shows the expenses. The
// window provides it; every call comes on the GUI thread.
class SyncWindow {
public:
    virtual ~SyncWindow() = default;

    // Rebuilds the list from the collection (RebuildList) and shows its rows anew, with the
    // same expenses selected; the result is the rebuild's.
    [[nodiscard]] virtual HRESULT rebuildList() = 0;
    // The rows and the total are drawn again.
    virtual void repaintListAndToolbar() = 0;
    // The working copy of the editor that is open on an expense, or null.
    virtual ExpenseRecord* openEditorRecord() const = 0;
    // The open editor shows its working copy's amount, vendor and date again, and lets the
    // user change them.
    virtual void showRecognisedFieldsInEditor() = 0;
    // While the user's own command keeps rows or records across a question or a progress
    // box, the service's calls wait.
    virtual bool mustHoldServiceCalls() const = 0;
};

} // namespace fdx
