/*
 * Brings a bitmap down to the receipt pixel limit and reads the setting that permits it.
 * FitWithinPixels does the arithmetic alone; ScaleToReceiptLimit applies its result and replaces
 * the caller's bitmap only once the scaled one exists.
 */
#include "images/ReceiptScaling.h"

#include "images/Bitmap.h"
#include "images/ReceiptChecks.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace fdx {

bool ReadReceiptScaleDown()
{
    std::uint32_t value = 0;
    return SUCCEEDED(ReadNumber(SettingId::ReceiptScaleDown, value)) && value == 1;
}

QSize FitWithinPixels(QSize size, std::uint64_t limit)
{
    // Negative sides count as 0, so an invalid size returns unchanged and the division below never
    // meets zero pixels.
    const std::uint64_t pixels = std::uint64_t(std::max(size.width(), 0)) * std::uint64_t(std::max(size.height(), 0));
    if (pixels <= limit)
        return size;
    // Area grows with the square of the scale, hence the root: 3000 × 2000 gives about 0.5657,
    // then 1697 × 1131, which is 1,919,307 pixels.
    const double scale = std::sqrt(double(limit) / double(pixels));
    int width = std::max(1, int(size.width() * scale));
    int height = std::max(1, int(size.height() * scale));
    // Rounding in the square root may leave a pixel row too many; the longer side gives it up.
    while (std::uint64_t(width) * std::uint64_t(height) > limit) {
        if (width >= height)
            --width;
        else
            --height;
    }
    return QSize(width, height);
}

HRESULT ScaleToReceiptLimit(QImage& bitmap)
{
    const QSize fitted = FitWithinPixels(bitmap.size(), kMaxReceiptPixels);
    if (fitted == bitmap.size())
        return S_OK;
    QImage scaled = bitmap.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(kBitmapFormat);
    if (scaled.isNull())
        return E_OUTOFMEMORY;
    bitmap = std::move(scaled);
    return S_OK;
}

} // namespace fdx
