#include "cli/ReceiptFile.h"

#include "images/ImageCodec.h"
#include "images/InputFile.h"
#include "images/ReceiptChecks.h"
#include "platform/UserPrompt.h"

namespace fdx::cli {

namespace {

void ShowUnableToAdd()
{
    CurrentPrompt().showMessage(QString::fromUtf16(kUnableToAddReceiptText), QStringLiteral("Error"), PromptIcon::Error);
}

} // namespace

HRESULT ReceiptFile::load(const QString& path)
{
    InputFile file;
    std::uint32_t length = 0;
    if (FAILED(file.OpenInputFile(path)) || FAILED(file.GetInputFileSize(length)) || length == 0
        || length > kMaxReceiptFileBytes) {
        ShowUnableToAdd();
        return E_FAIL;
    }
    MallocBlock bytes = AllocateBlock(length);
    if (!bytes || FAILED(file.ReadInputFile(bytes.get(), length)) || FAILED(file.CloseInputFile())) {
        ShowUnableToAdd();
        return E_FAIL;
    }
    // Only a picture can be a receipt; the size check alone would let other bytes through.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (FAILED(GetJpegDimensions(bytes.get(), length, width, height))) {
        ShowUnableToAdd();
        return E_FAIL;
    }
    if (FAILED(CheckPictureSize(bytes.get(), length)))
        return E_FAIL;
    if (FAILED(RotateJpeg(bytes, length, ReadReceiptRotation()))) {
        ShowUnableToAdd();
        return E_FAIL;
    }
    m_bytes = std::move(bytes);
    m_length = length;
    return S_OK;
}

} // namespace fdx::cli
