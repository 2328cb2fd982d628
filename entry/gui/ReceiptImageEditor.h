#pragma once

#include "core/ExpenseRecord.h"
#include "images/gui/ImageEditor.h"
#include "platform/HResult.h"

#include <functional>

class QWidget;

namespace fdx {

// What runs the image editor; tests put another in its place.
using ImageEditorRunner = std::function<HRESULT(QWidget*, ImageEditorMode, const ExpenseRecord&, bool&)>;
// An empty runner puts RunImageEditor back.
void SetImageEditorRunner(ImageEditorRunner runner);

// Runs the image editor on the receipt of the record file of `id`, with the header as it is
// stored: the editor saves that header with the edited picture, and the editor's unsaved
// fields must not reach the file before Submit. Results as RunImageEditor's; a header that
// cannot be read shows the platform's text for the result code and fails.
[[nodiscard]] HRESULT RunReceiptImageEditor(QWidget* parent, ImageEditorMode mode, const ExpenseId& id, bool& accepted);

} // namespace fdx
