#include "entry/gui/ExpenseEditor.h"

#include "entry/SaveExpense.h"
#include "entry/gui/ExpenseEditorDialog.h"
#include "platform/Trace.h"

namespace fdx {
namespace {

EditorContext* g_openContext = nullptr;

} // namespace

EditorContext::~EditorContext()
{
    if (g_openContext == this)
        g_openContext = nullptr;
}

void PrepareEditorContext(EditorContext& context)
{
    context = EditorContext();
    g_openContext = &context;
}

EditorContext* OpenEditorContext()
{
    return g_openContext;
}

HRESULT EditExpense(EditorContext& context, ExpenseRecord& record, QWidget* parent)
{
    context.receiptState = record.receiptLength != 0 ? ReceiptButtonState::ReceiptStored : ReceiptButtonState::ReceiptNone;
    context.record = record;
    context.callerRecord = &record;
    g_openContext = &context;

    LogMemoryState();
    int result = ExpenseEditorDialog::kCancelResult;
    {
        ExpenseEditorDialog dialog(context, parent);
        if (SUCCEEDED(dialog.initialise()))
            result = dialog.exec();
    }
    LogMemoryState();
    // The context outlives its editor only until here; nobody may reach it through the link later.
    if (g_openContext == &context)
        g_openContext = nullptr;
    context.callerRecord = nullptr;

    // A receipt the editor adds is stored at once, so the caller's copy follows the file
    // whichever key ended the editor.
    record.receiptLength = context.record.receiptLength;
    if (result != ExpenseEditorDialog::kSubmitResult)
        return 0;

    record = context.record;
    // The list shows the edited expense from here on; a file left as it was must not pass
    // for a saved one.
    return SaveExpense(record);
}

} // namespace fdx
