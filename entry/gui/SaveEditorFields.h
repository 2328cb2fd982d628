#pragma once

#include "entry/gui/ExpenseEditor.h"
#include "platform/HResult.h"

namespace fdx {

class ExpenseEditorDialog;

// Reads every field of the editor into the context's working record and checks it; an
// amount typed in another currency than the home one is converted with the stored rate
// once the user accepts the conversion. Success means the record is complete and the
// editor may close; on failure the user has been told what is wrong where there is
// something to tell, and the editor stays open.
[[nodiscard]] HRESULT SaveEditorFields(EditorContext& context, ExpenseEditorDialog& dialog);

} // namespace fdx
