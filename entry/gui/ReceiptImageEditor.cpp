/*
 * Looks up the record file for an id, reads the stored header and hands it to the installed
 * runner, or to RunImageEditor when there is none.
 */
#include "entry/gui/ReceiptImageEditor.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "platform/ResultText.h"
#include "platform/UserPrompt.h"

namespace fdx {
namespace {

ImageEditorRunner& Runner()
{
    static ImageEditorRunner runner;
    return runner;
}

} // namespace

void SetImageEditorRunner(ImageEditorRunner runner)
{
    Runner() = std::move(runner);
}

HRESULT RunReceiptImageEditor(QWidget* parent, ImageEditorMode mode, const ExpenseId& id, bool& accepted)
{
    // Cleared before anything can fail, so an early return never leaves the caller's old value
    // standing.
    accepted = false;
    QString path;
    ExpenseRecord stored = ZeroedRecord();
    HRESULT hr = RecordPathFor(id, path);
    if (SUCCEEDED(hr))
        hr = ReadExpenseRecord(path, stored);
    if (FAILED(hr)) {
        CurrentPrompt().showMessage(ResultText(hr), QStringLiteral("Error"), PromptIcon::Error);
        return hr;
    }
    return Runner() ? Runner()(parent, mode, stored, accepted) : RunImageEditor(parent, mode, stored, accepted);
}

} // namespace fdx
