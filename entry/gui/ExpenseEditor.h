#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <QPointer>

class QDialog;
class QWidget;

namespace fdx {

// What the editor's receipt button shows and does.
enum class ReceiptButtonState { ReceiptBusy, ReceiptNone, ReceiptStored, ReceiptShown };

// One per open editor; the caller owns it and keeps it alive while the editor runs.
struct EditorContext {
    EditorContext() = default;
    EditorContext(const EditorContext&) = default;
    EditorContext& operator=(const EditorContext&) = default;
    // A context that ends while it is the open one takes the process-wide link with it,
    // so a caller that fails between preparing and editing leaves nothing dangling.
    ~EditorContext();

    ReceiptButtonState receiptState = ReceiptButtonState::ReceiptBusy;
    bool fieldsFilled = false;
    QPointer<QDialog> dialog;
    ExpenseRecord record = ZeroedRecord();
    // The record EditExpense was given (the collection's), while the editor runs: what must
    // show at once in the list, such as a receipt waiting for recognition, goes there too.
    ExpenseRecord* callerRecord = nullptr;
};

// Readies a context for EditExpense and makes it the open one.
void PrepareEditorContext(EditorContext& context);

// The context of the editor that is open (or being prepared), null when there is none.
EditorContext* OpenEditorContext();

// Runs the editor modally on record, which exists in the store. Returns 0 when the user
// cancelled, otherwise the result of storing the edited record.
[[nodiscard]] HRESULT EditExpense(EditorContext& context, ExpenseRecord& record, QWidget* parent);

} // namespace fdx
