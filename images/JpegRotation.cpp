#include "images/Bitmap.h"
#include "images/ImageCodec.h"
#include "images/JpegEncoder.h"
#include "images/JpegHeader.h"
#include "images/TurboJpegHandle.h"

#include <QTransform>

#include <utility>

namespace fdx {

namespace {

// A turned picture that has to be encoded again gets libjpeg's default quality.
constexpr int kReencodedQuality = 75;

int LosslessOperation(int turn)
{
    switch (turn) {
    case 90:
        return TJXOP_ROT90;
    case 180:
        return TJXOP_ROT180;
    default:
        return TJXOP_ROT270;
    }
}

// Turns the coefficients themselves, which TurboJPEG allows only when no partial block at
// an edge would move inside the picture. The markers are not copied: the pixels no longer
// match a camera's orientation tag, and the re-encoding path keeps none either.
HRESULT RotateLosslessly(const TurboJpegHandle& transformer, const std::uint8_t* bytes, std::uint32_t length, int turn,
    std::uint8_t*& rotated, std::uint32_t& rotatedLength)
{
    tjtransform transform {};
    transform.op = LosslessOperation(turn);
    transform.options = TJXOPT_PERFECT | TJXOPT_COPYNONE;
    unsigned char* output = nullptr;
    unsigned long size = 0;
    if (tjTransform(transformer.get(), bytes, length, 1, &output, &size, &transform, kTurboDecodeFlags) != 0) {
        tjFree(output);
        return transformer.Fail("tjTransform");
    }
    return MoveToTracedBuffer(output, size, rotated, rotatedLength);
}

HRESULT RotateByReencoding(const JpegHeader& header, const std::uint8_t* bytes, std::uint32_t length, int turn,
    std::uint8_t*& rotated, std::uint32_t& rotatedLength)
{
    QImage image;
    HRESULT hr = CreateImageFromJpeg(bytes, length, image);
    if (FAILED(hr))
        return hr;
    // A rotation by a multiple of 90 degrees moves whole pixels; Qt's y axis points down,
    // so a positive angle turns clockwise as the lossless path does.
    const QImage turned = image.transformed(QTransform().rotate(turn));
    image = QImage();
    if (turned.isNull())
        return E_OUTOFMEMORY;
    const int subsampling = header.subsampling >= 0 ? header.subsampling : TJSAMP_420;
    return EncodeBitmapToJpeg(turned, turned.width(), turned.height(), kReencodedQuality, subsampling, rotated, rotatedLength);
}

} // namespace

HRESULT RotateJpeg(std::uint8_t*& bytes, std::uint32_t& length, int angle)
{
    if (angle == 0)
        return S_OK;
    if (!bytes || length == 0)
        return E_FAIL;
    if (angle % 90 != 0)
        return E_INVALIDARG;
    const int turn = (angle % 360 + 360) % 360;
    if (turn == 0)
        return S_OK;

    const TurboJpegHandle transformer(TurboJpegRole::Transform);
    JpegHeader header;
    HRESULT hr = ReadJpegHeader(transformer, bytes, length, header);
    if (FAILED(hr))
        return hr;
    // The lossless path needs no bitmap, but its coefficient arrays grow with the picture.
    if (header.pixels() > kMaxBitmapPixels)
        return E_OUTOFMEMORY;

    std::uint8_t* rotated = nullptr;
    std::uint32_t rotatedLength = 0;
    hr = RotateLosslessly(transformer, bytes, length, turn, rotated, rotatedLength);
    if (FAILED(hr))
        hr = RotateByReencoding(header, bytes, length, turn, rotated, rotatedLength);
    if (FAILED(hr))
        return hr;
    // The caller's picture is released only now that the turned one takes its place.
    const MallocBlock replaced(std::exchange(bytes, rotated));
    length = rotatedLength;
    return S_OK;
}

HRESULT RotateJpeg(MallocBlock& bytes, std::uint32_t& length, int angle)
{
    // Lent out for the call: the turn releases the buffer it is given when it hands back
    // another, and leaves it in place when it fails.
    std::uint8_t* lent = bytes.release();
    const HRESULT hr = RotateJpeg(lent, length, angle);
    bytes.reset(lent);
    return hr;
}

} // namespace fdx
