/*
 * Reads a picture file whole, passes it through the receipt intake and keeps it once all steps
 * have succeeded.
 */
#include "cli/ReceiptFile.h"

#include "images/InputFile.h"
#include "images/ReceiptChecks.h"
#include "images/ReceiptIntake.h"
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
    // The size is checked before the allocation, so an oversized file costs no memory.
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
    // Set when the intake has already told the user why, so that one failure does not show two
    // messages.
    bool reported = false;
    if (FAILED(TakeInReceiptPicture(bytes, length, ReceiptOrigin::File, reported))) {
        if (!reported)
            ShowUnableToAdd();
        return E_FAIL;
    }
    // Assigned last: a failed load leaves the earlier bytes and length as they were.
    m_bytes = std::move(bytes);
    m_length = length;
    return S_OK;
}

} // namespace fdx::cli
