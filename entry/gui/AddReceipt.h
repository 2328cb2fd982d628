#pragma once

#include "entry/gui/ExpenseEditor.h"
#include "platform/HResult.h"

#include <QString>

namespace fdx {

class ExpenseEditorDialog;

// The hint before the first camera capture, with the folder the camera's pictures must go to.
QString CameraHintText(const QString& folder);

// The receipt button's action when the expense has no receipt: a picture from the camera
// or a file, as ReceiptSource says, stored as the receipt, reviewed in the image editor and
// kept only when the user submits it there. Every failure has been told when this returns.
[[nodiscard]] HRESULT AddReceipt(ExpenseEditorDialog& dialog, EditorContext& context);

} // namespace fdx
