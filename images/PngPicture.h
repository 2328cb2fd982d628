#pragma once

#include "platform/HResult.h"

#include <QImage>

#include <cstdint>

namespace fdx {

// Whether the bytes begin with the PNG signature.
bool IsPngPicture(const std::uint8_t* bytes, std::uint32_t length);

// Decodes a PNG into a new kBitmapFormat bitmap, its transparent parts laid on white as a
// viewer shows them. A damaged PNG fails with E_FAIL; one whose header claims more than
// kMaxBitmapPixels fails with E_OUTOFMEMORY before its pixels are decoded.
[[nodiscard]] HRESULT DecodePngPicture(const std::uint8_t* bytes, std::uint32_t length, QImage& bitmap);

} // namespace fdx
