#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

class QWidget;

namespace fdx {
enum class ImageEditorMode { NewPicture = 0, StoredReceipt = 1 };
// S_OK + accepted: the edited picture was saved into the record file. S_OK + !accepted:
// the user cancelled; nothing changed on disk. A failure code: loading or saving failed,
// the editor has shown its message already.
[[nodiscard]] HRESULT RunImageEditor(QWidget* parent, ImageEditorMode mode, const ExpenseRecord& record, bool& accepted);
}
