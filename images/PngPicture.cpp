/*
 * Recognises a PNG by its signature and turns it into an opaque bitmap: the size in the header is
 * checked, the pixels are read, and the result is painted over white. The caller's bitmap is
 * cleared first and set only at the end, so a failure leaves it null.
 */
#include "images/PngPicture.h"

#include "images/Bitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cstring>

namespace fdx {
namespace {

constexpr std::uint8_t kPngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

} // namespace

bool IsPngPicture(const std::uint8_t* bytes, std::uint32_t length)
{
    return bytes && length >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

HRESULT DecodePngPicture(const std::uint8_t* bytes, std::uint32_t length, QImage& bitmap)
{
    bitmap = QImage();
    if (!IsPngPicture(bytes, length))
        return E_FAIL;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return E_FAIL;
    // Both sides are widened before the product; in 32 bits 65,536 × 65,536 would wrap to 0 and
    // pass.
    if (std::uint64_t(size.width()) * std::uint64_t(size.height()) > kMaxBitmapPixels)
        return E_OUTOFMEMORY;
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return E_FAIL;
    QImage opaque;
    const HRESULT hr = NewBitmap(decoded.width(), decoded.height(), opaque);
    if (FAILED(hr))
        return hr;
    // A new bitmap must be filled before drawImage blends the decoded picture onto it by its
    // alpha.
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, decoded);
    painter.end();
    bitmap = std::move(opaque);
    return S_OK;
}

} // namespace fdx
