#pragma once

#include "platform/HResult.h"

#include <QImage>

#include <cstdint>

namespace fdx {

// Encodes the width × height area at the top left of a kBitmapFormat bitmap, straight from
// its pixels, as a baseline JPEG with `quality` (1–100) and `subsampling` (a TJSAMP_ value),
// into a new fdx_malloc buffer. On failure `bytes` is null and `length` 0.
[[nodiscard]] HRESULT EncodeBitmapToJpeg(
    const QImage& bitmap, int width, int height, int quality, int subsampling, std::uint8_t*& bytes, std::uint32_t& length);

} // namespace fdx
