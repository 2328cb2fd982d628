#pragma once

#include "platform/HResult.h"

#include <QImage>
#include <QSize>

#include <cstdint>

namespace fdx {

// Whether the ReceiptScaleDown setting is 1: a picture over kMaxReceiptPixels is then
// scaled down to fit instead of refused. False for any other value and when it cannot be read.
bool ReadReceiptScaleDown();

// The largest size of the same aspect (each side truncated) within `limit` pixels; the size
// itself when it fits already.
QSize FitWithinPixels(QSize size, std::uint64_t limit);

// The bitmap scaled smoothly to FitWithinPixels(kMaxReceiptPixels), in kBitmapFormat;
// a bitmap that fits is kept as it is.
[[nodiscard]] HRESULT ScaleToReceiptLimit(QImage& bitmap);

} // namespace fdx
