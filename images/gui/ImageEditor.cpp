#include "images/gui/ImageEditor.h"

#include "images/gui/ImageEditorDialog.h"

namespace fdx {

HRESULT RunImageEditor(QWidget* parent, ImageEditorMode mode, const ExpenseRecord& record, bool& accepted)
{
    accepted = false;
    ImageEditorDialog dialog(mode, record, parent);
    if (dialog.exec() == ImageEditorDialog::kSavedResult) {
        accepted = true;
        return S_OK;
    }
    // Cancel and No at the orientation question end the editor as a rejection, not a failure.
    return dialog.failure();
}

} // namespace fdx
