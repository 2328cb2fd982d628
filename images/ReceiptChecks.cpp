/*
 * Tests pictures against the receipt limits and reads the receipt settings, replacing unusable
 * values with defaults. The two picture checks treat an unreadable header in opposite ways:
 * CheckPictureSize lets it pass, CheckReportReceipt refuses it.
 */
#include "images/ReceiptChecks.h"

#include "images/ImageCodec.h"
#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"

namespace fdx {

void ShowPictureTooLarge()
{
    CurrentPrompt().showMessage(QString::fromUtf16(kImageTooLargeText), QStringLiteral("Message"), PromptIcon::Information,
        PromptDetails { QString::fromUtf16(kScaleDownHintText), QString() });
}

HRESULT CheckPictureSize(const std::uint8_t* bytes, std::uint32_t length)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (FAILED(GetJpegDimensions(bytes, length, width, height)))
        return S_OK;
    // The limit itself is allowed: 1600 × 1200 is exactly 1,920,000 and passes, 1601 × 1200 is
    // refused.
    if (std::uint64_t(width) * height > kMaxReceiptPixels) {
        ShowPictureTooLarge();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CheckReportReceipt(const std::uint8_t* bytes, std::uint32_t length)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (FAILED(GetJpegDimensions(bytes, length, width, height)) || std::uint64_t(width) * height > kMaxReceiptPixels)
        return E_FAIL;
    // The decoder stops at the first warning, so only a picture decoded whole succeeds.
    QImage decoded;
    // Running out of memory also becomes E_FAIL here, so callers see one kind of refusal.
    return FAILED(CreateImageFromJpeg(bytes, length, decoded)) ? E_FAIL : S_OK;
}

int ReadReceiptRotation()
{
    std::uint32_t angle = 0;
    if (FAILED(ReadNumber(SettingId::ReceiptRotation, angle)))
        return 0;
    return angle == 90 || angle == 180 || angle == 270 ? static_cast<int>(angle) : 0;
}

int ReadReceiptJpegQuality()
{
    constexpr int kDefaultQuality = 10;
    std::uint32_t quality = 0;
    // The range is tested while the number is unsigned, so a huge value gives the default instead
    // of a negative quality after the cast.
    if (FAILED(ReadNumber(SettingId::ReceiptJpegQuality, quality)) || quality < 1 || quality > 100)
        return kDefaultQuality;
    return static_cast<int>(quality);
}

} // namespace fdx
