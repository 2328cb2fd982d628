/*
 * Prepares the layers the editor paints from: first a placeholder, then the decoded picture with a
 * blank markup layer, and at saving the strokes burnt into the picture. LoadReceiptPicture works
 * on its own objects without the lock, so a slow read or decode holds up no paint. InstallPicture
 * then moves the finished pair in under the lock. BurnMarkup takes no lock, so its caller must
 * know that the layers are no longer being replaced.
 */
#include "images/gui/EditorLayers.h"

#include "core/RecordFile.h"
#include "images/Bitmap.h"
#include "images/ImageCodec.h"
#include "images/gui/EditorTexts.h"
#include "platform/MallocBlock.h"
#include "platform/Trace.h"

#include <QFont>
#include <QPainter>

namespace fdx {

namespace {

void WriteLoadingText(QImage& bitmap)
{
    QPainter painter(&bitmap);
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(20);
    TraceLine(CreateFontLine(reinterpret_cast<std::uintptr_t>(&font)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::black);
    painter.drawText(bitmap.rect(), Qt::AlignCenter | Qt::TextSingleLine, QString::fromUtf16(kImageLoadingText));
}

} // namespace

HRESULT BuildPlaceholder(EditorLayers& layers, int clientWidth, int clientHeight, ImageEditorMode mode)
{
    const std::lock_guard guard(layers.lock);
    // The view's right and bottom edges are part of it, so a client 480 wide shows columns 0 to
    // 480 and needs 481.
    const int width = clientWidth + 1;
    const int height = clientHeight + 1;
    QImage placeholder;
    const HRESULT hr = CreateFilledBitmap(width, height, placeholder);
    if (FAILED(hr))
        return hr;
    if (mode == ImageEditorMode::StoredReceipt)
        WriteLoadingText(placeholder);
    layers.imageLayer = std::move(placeholder);
    layers.pictureWidth = width;
    layers.pictureHeight = height;
    layers.viewRect = { 0, 0, clientWidth, clientHeight };
    return S_OK;
}

HRESULT LoadReceiptPicture(const ExpenseId& id, LoadedPicture& picture)
{
    picture = LoadedPicture();
    LogMemoryState();
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    HRESULT hr = ReadJPEGFromCache(id, bytes, length);
    // Takes the bytes before the result is tested, so that the early return frees them too.
    MallocBlock owned(bytes);
    if (FAILED(hr))
        return hr;
    // The decoded bitmap is the picture layer itself: a JPEG has no transparency that
    // drawing it over black would change, so a second full-size copy would only cost time
    // and room.
    QImage decoded;
    hr = CreateImageFromJpeg(bytes, length, decoded);
    // The compressed bytes go before the markup layer is allocated, which keeps the peak memory
    // down.
    owned.reset();
    if (FAILED(hr))
        return hr;
    QImage markup(decoded.size(), kMarkupFormat);
    TraceLine(CreateDibSectionLine(reinterpret_cast<std::uintptr_t>(markup.constBits()), 0));
    if (markup.isNull())
        return E_OUTOFMEMORY;
    // A new QImage holds undefined pixels; without this fill they would show as strokes.
    markup.fill(kTransparentMarkup);
    picture.image = std::move(decoded);
    picture.markup = std::move(markup);
    LogMemoryState();
    return S_OK;
}

void InstallPicture(EditorLayers& layers, LoadedPicture&& picture)
{
    const std::lock_guard guard(layers.lock);
    TraceLine(DeleteContextLine(true, reinterpret_cast<std::uintptr_t>(layers.imageLayer.constBits())));
    layers.pictureWidth = picture.image.width();
    layers.pictureHeight = picture.image.height();
    // The edges are inclusive: a picture of 4000 × 3000 gets the view 0, 0, 3999, 2999.
    layers.viewRect = { 0, 0, layers.pictureWidth - 1, layers.pictureHeight - 1 };
    layers.imageLayer = std::move(picture.image);
    layers.markupLayer = std::move(picture.markup);
    // Set last, so that whoever sees the flag finds both layers in place.
    layers.loaded = true;
}

HRESULT BurnMarkup(QImage& image, const QImage& markup)
{
    if (image.isNull() || image.size() != markup.size() || image.format() != kBitmapFormat || markup.format() != kMarkupFormat)
        return E_FAIL;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* from = markup.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A stroke replaces the pixel outright, with no blending: a markup byte of 50 gives
            // the colour 50, 50, 50.
            if (from[x] != kTransparentMarkup)
                to[x] = qRgb(from[x], from[x], from[x]);
        }
    }
    return S_OK;
}

} // namespace fdx
