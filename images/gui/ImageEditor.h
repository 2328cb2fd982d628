#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

class QWidget;

namespace fdx {

enum class ImageEditorMode { NewPicture = 0, StoredReceipt = 1 };

// Runs the full-window "Image Editor" on the receipt stored in the record's file.
// S_OK with accepted = true: Submit (or Yes at the orientation question) saved the edited
// picture into the record file (WriteRecordWithImage). S_OK with accepted = false: the
// user cancelled (Cancel, or No at the orientation question): nothing changed on disk.
// A failure code with accepted = false: loading or saving failed; the editor has shown
// its message already.
[[nodiscard]] HRESULT RunImageEditor(QWidget* parent, ImageEditorMode mode, const ExpenseRecord& record, bool& accepted);

} // namespace fdx
