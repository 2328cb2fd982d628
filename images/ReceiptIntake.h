#pragma once

#include "platform/HResult.h"
#include "platform/MallocBlock.h"

#include <cstdint>

namespace fdx {

// Where a new receipt picture comes from. They differ only in a failed turn by
// ReceiptRotation: a file then fails, a camera picture is kept as it was taken, with a warning.
enum class ReceiptOrigin { File, Camera };

inline constexpr char16_t kRotationFailedText[]
    = u"Memory too low to rotate image. Will save image in original orientation. Next time, consider a lower resolution.";

// The one way a picture becomes a receipt, whichever way it came in. In order:
// - refused (E_FAIL) when empty, longer than kMaxReceiptFileBytes, or neither JPEG nor PNG;
// - a PNG is decoded and encoded as JPEG at the receipt quality (ReadReceiptJpegQuality);
// - a picture over kMaxReceiptPixels is scaled down to fit when ReceiptScaleDown is 1 and
//   refused with ShowPictureTooLarge otherwise;
// - made upright by its EXIF orientation and cleared of its metadata (CleanReceiptJpeg), so
//   that no stored receipt holds a location or an unredacted thumbnail;
// - turned by ReceiptRotation (ReadReceiptRotation).
// `reported` tells whether a failure has been shown to the user already; the caller shows
// its own message for any other. After a failure the block may hold the picture part way
// through; it is no receipt and is released.
[[nodiscard]] HRESULT TakeInReceiptPicture(MallocBlock& bytes, std::uint32_t& length, ReceiptOrigin origin, bool& reported);

} // namespace fdx
