/*
 * Compresses bitmap pixels into JPEG bytes with TurboJPEG. EncodeContextToJpeg draws the frame
 * through the context's own painter, then passes the same bitmap to EncodeBitmapToJpeg with the
 * receipt quality. Both clear their outputs before checking anything, so an early return leaves no
 * stale pointer or length.
 */
#include "images/JpegEncoder.h"

#include "images/Bitmap.h"
#include "images/ImageCodec.h"
#include "images/ReceiptChecks.h"
#include "images/TurboJpegHandle.h"

namespace fdx {

namespace {

// Whatever transform, clip or blending the drawing code has set is put aside, so the frame lands
// on exact bitmap pixels, and is restored afterwards. For 100 × 50 the strips lie at x = 0 and 99
// and y = 0 and 49.
void DrawWhiteFrame(QPainter& painter, int width, int height)
{
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, 1, height), Qt::white);
    painter.fillRect(QRect(0, height - 1, width, 1), Qt::white);
    painter.fillRect(QRect(width - 1, 0, 1, height), Qt::white);
    painter.fillRect(QRect(0, 0, width, 1), Qt::white);
    painter.restore();
}

} // namespace

HRESULT EncodeBitmapToJpeg(
    const QImage& bitmap, int width, int height, int quality, int subsampling, std::uint8_t*& bytes, std::uint32_t& length)
{
    bytes = nullptr;
    length = 0;
    if (bitmap.format() != kBitmapFormat || width <= 0 || height <= 0 || width > bitmap.width() || height > bitmap.height())
        return E_INVALIDARG;
    const TurboJpegHandle encoder(TurboJpegRole::Compress);
    if (!encoder.isValid())
        return E_FAIL;
    // TurboJPEG reads the bitmap's rows in place, so no converted copy of the pixels is
    // ever made; only the compressed output grows beside them.
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    // The row stride is the full bitmap's, so an area narrower than the bitmap still steps to the
    // right rows. With a null output pointer TurboJPEG allocates the buffer itself, hence tjFree
    // on failure.
    if (tjCompress2(encoder.get(), bitmap.constBits(), width, static_cast<int>(bitmap.bytesPerLine()), height,
            kTurboBitmapPixelFormat, &encoded, &size, subsampling, quality, 0)
        != 0) {
        tjFree(encoded);
        return encoder.Fail("tjCompress2");
    }
    return MoveToTracedBuffer(encoded, size, bytes, length);
}

HRESULT EncodeContextToJpeg(DibContext& context, int width, int height, std::uint8_t*& bytes, std::uint32_t& length)
{
    bytes = nullptr;
    length = 0;
    const QImage& bitmap = context.bitmap();
    if (width <= 0 || height <= 0 || width > bitmap.width() || height > bitmap.height())
        return E_INVALIDARG;
    // An inactive painter would draw nothing, and the JPEG would come out without its frame.
    if (!context.painter().isActive())
        return E_FAIL;
    DrawWhiteFrame(context.painter(), width, height);
    return EncodeBitmapToJpeg(bitmap, width, height, ReadReceiptJpegQuality(), TJSAMP_420, bytes, length);
}

} // namespace fdx
