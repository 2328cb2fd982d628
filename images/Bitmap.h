#pragma once

#include "platform/HResult.h"

#include <QImage>

#include <cstdint>

namespace fdx {

// Every bitmap of the receipt code: opaque 32-bit pixels, a native 0xffRRGGBB word each.
inline constexpr QImage::Format kBitmapFormat = QImage::Format_RGB32;

// The largest bitmap made here: 256 MB of pixels. Receipts are kept far below it; the limit
// only stops a forged JPEG header from asking for gigabytes.
inline constexpr std::uint64_t kMaxBitmapPixels = 64'000'000;

// A new, uninitialised width × height bitmap. A size of zero or less fails with
// E_INVALIDARG, one above kMaxBitmapPixels or one that cannot be allocated with
// E_OUTOFMEMORY.
[[nodiscard]] HRESULT NewBitmap(int width, int height, QImage& bitmap);

} // namespace fdx
