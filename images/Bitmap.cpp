/*
 * Makes the bitmaps that the decoding and drawing code works on. The other functions get their
 * pixels from NewBitmap, so its size limits and pixel format hold for them too. Each clears its
 * output first and fills it only at the end, which leaves no half-made bitmap behind on failure.
 */
#include "images/Bitmap.h"

#include "images/ImageCodec.h"
#include "platform/Trace.h"

#include <QPainter>

namespace fdx {

HRESULT NewBitmap(int width, int height, QImage& bitmap)
{
    bitmap = QImage();
    if (width <= 0 || height <= 0)
        return E_INVALIDARG;
    // Widened before multiplying: 65536 × 65536 is 2^32, which would overflow an int. Exactly
    // 64,000,000 pixels still pass.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxBitmapPixels)
        return E_OUTOFMEMORY;
    QImage made(width, height, kBitmapFormat);
    if (made.isNull())
        return E_OUTOFMEMORY;
    bitmap = std::move(made);
    return S_OK;
}

HRESULT RenderImageToBitmap(const QImage& image, QImage& bitmap)
{
    // The output is cleared before the image is read, so the two must be different objects.
    bitmap = QImage();
    if (image.isNull())
        return E_FAIL;
    QImage rendered;
    const HRESULT hr = NewBitmap(image.width(), image.height(), rendered);
    if (FAILED(hr))
        return hr;
    // Over black, so that any transparent part of the image shows as black.
    rendered.fill(Qt::black);
    {
        // The inner scope ends the painter before the bitmap it draws on is moved.
        QPainter painter(&rendered);
        painter.drawImage(0, 0, image);
    }
    bitmap = std::move(rendered);
    return S_OK;
}

HRESULT CreateFilledBitmap(int width, int height, QImage& bitmap)
{
    const HRESULT hr = NewBitmap(width, height, bitmap);
    if (SUCCEEDED(hr))
        bitmap.fill(kDesktopColour);
    return hr;
}

HRESULT CreateDibContext(int width, int height, std::unique_ptr<DibContext>& context)
{
    context.reset();
    QImage bitmap;
    const HRESULT hr = NewBitmap(width, height, bitmap);
    std::unique_ptr<DibContext> made;
    if (SUCCEEDED(hr))
        made = std::make_unique<DibContext>(std::move(bitmap));
    if (made && !made->painter().isActive())
        made.reset();
    // Traced before the failure return, so a failed creation also leaves a line, with zeros for
    // both values.
    if (lcTrace().isDebugEnabled())
        TraceLine(CreateDibSectionLine(made ? reinterpret_cast<std::uintptr_t>(made->bitmap().constBits()) : 0,
            reinterpret_cast<std::uintptr_t>(made.get())));
    if (!made)
        return FAILED(hr) ? hr : E_FAIL;
    context = std::move(made);
    return S_OK;
}

} // namespace fdx
