#pragma once

#include "entry/gui/ExpenseEditor.h"
#include "platform/HResult.h"

#include <QString>

#include <functional>

class QWidget;

namespace fdx {

inline constexpr char16_t kOpenFileTitle[] = u"Open";
inline constexpr char16_t kJpegFilter[] = u"JPEG Images (*.jpg *.jpeg)";
inline constexpr char16_t kPngFilter[] = u"PNG Images (*.png)";

// What asks the user for a picture file: the path, or empty when the user cancelled.
// Tests put another in place of the file dialog.
using ReceiptFilePicker = std::function<QString(QWidget* owner)>;
// An empty picker puts the file dialog back.
void SetReceiptFilePicker(ReceiptFilePicker picker);

// The file-open dialog owned by `owner`, titled "Open", listing JPEG and PNG pictures;
// only an existing file can be chosen.
QString PickReceiptFileInDialog(QWidget* owner);

// Lets the user pick a picture, takes it in (TakeInReceiptPicture) and stores it as the
// receipt of the context's record, whose receipt length follows. Cancelling fails.
// `reported` tells whether the user has been told of a failure already.
[[nodiscard]] HRESULT ImportReceiptFromFile(EditorContext& context, QWidget* owner, bool& reported);

} // namespace fdx
