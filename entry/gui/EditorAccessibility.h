#pragma once

#include "entry/gui/ExpenseEditor.h"

#include <QString>

namespace fdx {

class ExpenseEditorDialog;

// Gives every control of the editor the name a sighted user reads beside it, so a screen
// reader (and a test going through the accessibility tree) can tell the vendor from the
// amount. The two user fields are named as configured. The field icons are painted on the
// dialog and are not accessible objects of their own: the names carry what they show.
void NameEditorControls(ExpenseEditorDialog& dialog);

// What the receipt button's picture tells a sighted user, for its accessible description.
QString ReceiptStateDescription(ReceiptButtonState state);

} // namespace fdx
