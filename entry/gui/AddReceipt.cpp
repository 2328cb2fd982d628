#include "entry/gui/AddReceipt.h"

#include "core/RecordFile.h"
#include "entry/gui/CameraCapture.h"
#include "entry/gui/CameraSetup.h"
#include "entry/gui/ExpenseEditorDialog.h"
#include "entry/gui/FileImport.h"
#include "entry/gui/ReceiptImageEditor.h"
#include "entry/gui/RecognitionService.h"
#include "images/ReceiptChecks.h"
#include "platform/MallocBlock.h"
#include "platform/Trace.h"
#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"
#include "settings/SyncFlags.h"

namespace fdx {
namespace {

void ShowUnableToAdd()
{
    CurrentPrompt().showMessage(QString::fromUtf16(kUnableToAddReceiptText), QStringLiteral("Error"), PromptIcon::Error);
}

bool CameraIsTheSource()
{
    std::uint32_t source = 0;
    // An unreadable source means a file.
    return SUCCEEDED(ReadNumber(SettingId::ReceiptSource, source)) && source != 0;
}

void ShowCameraHintOnce()
{
    std::uint32_t shown = 0;
    if (SUCCEEDED(ReadNumber(SettingId::CamInfoShown, shown)) && shown != 0)
        return;
    CurrentPrompt().showMessage(CameraHintText(ReadCameraSetup().folder), QStringLiteral("Info"), PromptIcon::Error);
    // A flag that cannot be stored only shows the hint once more next time.
    (void)WriteNumber(SettingId::CamInfoShown, 1);
}

// The picture that was stored for review leaves the record again.
HRESULT RemoveNewReceipt(EditorContext& context)
{
    const HRESULT hr = ReplaceReceiptImage(context.record.id, nullptr, 0);
    if (SUCCEEDED(hr))
        context.record.receiptLength = 0;
    return hr;
}

HRESULT StoredReceiptReadsBack(const ExpenseId& id)
{
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    const HRESULT hr = ReadJPEGFromCache(id, bytes, length);
    const MallocBlock owned(bytes);
    return SUCCEEDED(hr) && length != 0 ? S_OK : E_FAIL;
}

HRESULT StorePicture(ExpenseEditorDialog& dialog, EditorContext& context)
{
    if (CameraIsTheSource()) {
        ShowCameraHintOnce();
        return CaptureFromCamera(context, &dialog);
    }
    bool reported = false;
    HRESULT hr = ImportReceiptFromFile(context, &dialog, reported);
    if (FAILED(hr)) {
        if (!reported)
            ShowUnableToAdd();
        return hr;
    }
    hr = StoredReceiptReadsBack(context.record.id);
    if (FAILED(hr))
        (void)RemoveNewReceipt(context); // it could not be read; removing is all that is left to try
    return hr;
}

// The user may hand an accepted receipt to the recognition service; until its result
// arrives, the fields it fills stay locked.
void OfferRecognition(ExpenseEditorDialog& dialog, EditorContext& context)
{
    if (!CurrentPrompt().askYesNo(
            QStringLiteral("Process receipt automatically?"), QStringLiteral("Question"), PromptIcon::Question))
        return;
    dialog.lockFields(true);
    LogTick();
    LogTick();
    context.record.flags |= kFlagRecognitionPending;
    if (context.callerRecord)
        context.callerRecord->flags |= kFlagRecognitionPending;
    if (FAILED(SetSyncFlag(context.record.id)))
        ShowUnableToAdd();
}

} // namespace

QString CameraHintText(const QString& folder)
{
    return QStringLiteral("Please be sure that your camera images save to %1/ and are no larger than 2 Megapixels.").arg(folder);
}

HRESULT AddReceipt(ExpenseEditorDialog& dialog, EditorContext& context)
{
    HRESULT hr = StorePicture(dialog, context);
    if (FAILED(hr)) {
        dialog.bringToFront();
        return hr;
    }

    bool accepted = false;
    hr = RunReceiptImageEditor(&dialog, ImageEditorMode::NewPicture, context.record.id, accepted);
    LogMemoryState();
    if (FAILED(hr)) {
        ShowUnableToAdd();
        // A picture the user never accepted must not stay behind a button that shows none.
        (void)RemoveNewReceipt(context); // the failure is told already; a second message adds nothing
        dialog.bringToFront();
        return hr;
    }
    if (!accepted) {
        // Cancel in the image editor rejects the picture, which is no error.
        hr = RemoveNewReceipt(context);
        if (FAILED(hr)) {
            ShowUnableToAdd();
            dialog.showReceiptStored();
        }
        dialog.bringToFront();
        LogTick();
        return hr;
    }

    // The editor stored the picture as edited; the working copy follows its length.
    std::uint32_t length = 0;
    if (SUCCEEDED(GetReceiptImageSize(context.record.id, length)))
        context.record.receiptLength = length;
    dialog.showReceiptStored();
    dialog.bringToFront();
    LogTick();
    if (RecognitionServiceAvailable())
        OfferRecognition(dialog, context);
    dialog.bringToFront();
    return S_OK;
}

} // namespace fdx
