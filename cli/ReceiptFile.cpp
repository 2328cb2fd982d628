#include "cli/ReceiptFile.h"

#include "images/ImageCodec.h"
#include "images/InputFile.h"
#include "images/ReceiptChecks.h"
#include "core/RecordFile.h"
#include "platform/Trace.h"
#include "platform/UserPrompt.h"

namespace fdx::cli {

namespace {

void ShowUnableToAdd()
{
    CurrentPrompt().showMessage(QString::fromUtf16(kUnableToAddReceiptText), QStringLiteral("Error"), PromptIcon::Error);
}

} // namespace

ReceiptFile::~ReceiptFile()
{
    if (m_bytes)
        fdx_free(m_bytes);
}

HRESULT ReceiptFile::load(const QString& path)
{
    InputFile file;
    std::uint32_t length = 0;
    if (FAILED(file.OpenInputFile(path)) || FAILED(file.GetInputFileSize(length)) || length == 0
        || length > kMaxReceiptFileBytes) {
        ShowUnableToAdd();
        return E_FAIL;
    }
    auto* bytes = static_cast<std::uint8_t*>(fdx_malloc(length));
    if (!bytes || FAILED(file.ReadInputFile(bytes, length)) || FAILED(file.CloseInputFile())) {
        fdx_free(bytes);
        ShowUnableToAdd();
        return E_FAIL;
    }
    // Only a picture can be a receipt; the size check alone would let other bytes through.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (FAILED(GetJpegDimensions(bytes, length, width, height))) {
        fdx_free(bytes);
        ShowUnableToAdd();
        return E_FAIL;
    }
    if (FAILED(CheckPictureSize(bytes, length))) {
        fdx_free(bytes);
        return E_FAIL;
    }
    if (FAILED(RotateJpeg(bytes, length, ReadReceiptRotation()))) {
        fdx_free(bytes);
        ShowUnableToAdd();
        return E_FAIL;
    }
    m_bytes = bytes;
    m_length = length;
    return S_OK;
}

HRESULT ReceiptFile::storeInto(const ExpenseId& id) const
{
    if (FAILED(ReplaceReceiptImage(id, m_bytes, m_length))) {
        ShowUnableToAdd();
        return E_FAIL;
    }
    return S_OK;
}

} // namespace fdx::cli
