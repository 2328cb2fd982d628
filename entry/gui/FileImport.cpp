/*
 * Turns a picture file chosen by the user into the stored receipt of the context's record. The
 * path comes from the installed picker or else the file dialog; the file is read whole into
 * memory, goes through TakeInReceiptPicture and is then written under the record's id. The
 * record's receiptLength is set last, so a failure at an earlier step leaves it as it was.
 */
#include "entry/gui/FileImport.h"

#include "core/RecordFile.h"
#include "images/InputFile.h"
#include "images/ReceiptChecks.h"
#include "images/ReceiptIntake.h"
#include "platform/MallocBlock.h"
#include "platform/Trace.h"

#include <QFileDialog>

namespace fdx {
namespace {

// A function-local static is built on first use, so a picker can be installed whatever the order
// of static initialisation.
ReceiptFilePicker& Picker()
{
    static ReceiptFilePicker picker;
    return picker;
}

// Each step runs only while the ones before it succeeded, but the close runs on every path. An
// earlier failure wins over the result of the close; a close that fails alone still fails the
// read.
HRESULT ReadPictureFile(const QString& path, MallocBlock& bytes, std::uint32_t& length)
{
    InputFile file;
    HRESULT hr = file.OpenInputFile(path);
    if (SUCCEEDED(hr))
        hr = file.GetInputFileSize(length);
    // A longer file is no picture to keep; it is refused before it is read.
    if (SUCCEEDED(hr) && (length == 0 || length > kMaxReceiptFileBytes))
        hr = E_FAIL;
    if (SUCCEEDED(hr)) {
        bytes = AllocateBlock(length);
        hr = bytes ? file.ReadInputFile(bytes.get(), length) : E_OUTOFMEMORY;
    }
    const HRESULT closed = file.CloseInputFile();
    return FAILED(hr) ? hr : closed;
}

} // namespace

void SetReceiptFilePicker(ReceiptFilePicker picker)
{
    Picker() = std::move(picker);
}

QString PickReceiptFileInDialog(QWidget* owner)
{
    QFileDialog dialog(owner, QString::fromUtf16(kOpenFileTitle));
    dialog.setObjectName(QStringLiteral("receiptFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({ QString::fromUtf16(kJpegFilter), QString::fromUtf16(kPngFilter) });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

HRESULT ImportReceiptFromFile(EditorContext& context, QWidget* owner, bool& reported)
{
    reported = false;
    const QString path = Picker() ? Picker()(owner) : PickReceiptFileInDialog(owner);
    if (path.isEmpty())
        return E_FAIL;
    MallocBlock bytes;
    std::uint32_t length = 0;
    HRESULT hr = ReadPictureFile(path, bytes, length);
    if (FAILED(hr))
        return hr;
    hr = TakeInReceiptPicture(bytes, length, ReceiptOrigin::File, reported);
    if (FAILED(hr))
        return hr;
    LogTick();
    hr = ReplaceReceiptImage(context.record.id, bytes.get(), length);
    if (FAILED(hr))
        return hr;
    context.record.receiptLength = length;
    return S_OK;
}

} // namespace fdx
