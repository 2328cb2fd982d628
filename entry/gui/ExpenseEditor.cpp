#include "ExpenseEditor.h"

namespace fdx {

void PrepareEditorContext(EditorContext& context)
{
    context = EditorContext();
}

HRESULT EditExpense(EditorContext&, ExpenseRecord&, QWidget*)
{
    return S_OK;
}

} // namespace fdx
