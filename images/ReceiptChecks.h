#pragma once

#include "platform/HResult.h"

#include <cstdint>

namespace fdx {

// Receipts are limited to this many pixels (the messages speak of 2 megapixels).
inline constexpr std::uint64_t kMaxReceiptPixels = 1'920'000;

// A receipt file longer than this is refused when it is added ("Unable to add receipt
// image."): a picture of 2 megapixels is a few megabytes, and every export holds each
// receipt in memory, so a longer file is no picture the program should keep.
inline constexpr std::uint32_t kMaxReceiptFileBytes = 20 * 1024 * 1024;

inline constexpr char16_t kImageTooLargeText[]
    = u"Image too large; must be 2 Megapixels or less.  Please adjust your camera settings and retry.";
inline constexpr char16_t kUnableToAddReceiptText[] = u"Unable to add receipt image.";
// Below the size message: most phone cameras take larger photos than the limit, and not
// every camera program lets the user choose a smaller size.
inline constexpr char16_t kScaleDownHintText[]
    = u"The Image Source page of the settings can scale larger pictures down to fit instead.";

// The size message ("Message"), with the hint where to have large pictures scaled down.
void ShowPictureTooLarge();

// A picture above the size limit is refused with ShowPictureTooLarge; one whose size cannot be
// read passes, as the camera's own files are taken on trust.
[[nodiscard]] HRESULT CheckPictureSize(const std::uint8_t* bytes, std::uint32_t length);

// Whether a stored receipt can go into a report: within kMaxReceiptPixels, and decoding to
// its last pixel without a warning, which a truncated or damaged file gives. A receipt that
// fails (E_FAIL) is shown in every report as the placeholder picture instead, because a
// viewer could not show it whole and a PDF that holds it is damaged.
[[nodiscard]] HRESULT CheckReportReceipt(const std::uint8_t* bytes, std::uint32_t length);

// The ReceiptRotation setting when it is 0, 90, 180 or 270; 0 for any other value or when
// it cannot be read.
int ReadReceiptRotation();

// The ReceiptJpegQuality setting (1 to 100) with which receipts are encoded; 10, the
// default, for a value outside that range or when it cannot be read.
int ReadReceiptJpegQuality();

} // namespace fdx
