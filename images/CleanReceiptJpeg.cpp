#include "images/CleanReceiptJpeg.h"

#include "images/ExifOrientation.h"
#include "images/ImageCodec.h"
#include "images/JpegEncoder.h"
#include "images/JpegHeader.h"
#include "images/TurboJpegHandle.h"

namespace fdx {
namespace {

// A picture that has to be encoded again to stand upright gets libjpeg's default quality,
// as a turned one does.
constexpr int kReencodedQuality = 75;

int TransformOperation(int orientation)
{
    switch (orientation) {
    case 2:
        return TJXOP_HFLIP;
    case 3:
        return TJXOP_ROT180;
    case 4:
        return TJXOP_VFLIP;
    case 5:
        return TJXOP_TRANSPOSE;
    case 6:
        return TJXOP_ROT90;
    case 7:
        return TJXOP_TRANSVERSE;
    case 8:
        return TJXOP_ROT270;
    default:
        return TJXOP_NONE;
    }
}

HRESULT TransformLosslessly(const TurboJpegHandle& transformer, const MallocBlock& bytes, std::uint32_t length, int orientation,
    std::uint8_t*& cleaned, std::uint32_t& cleanedLength)
{
    tjtransform transform {};
    transform.op = TransformOperation(orientation);
    // COPYNONE leaves every marker of the source behind; the library writes JFIF or Adobe
    // APP14 from the colour space itself. PERFECT refuses a turn that would move a partial
    // edge block inside the picture instead of trimming or smearing it.
    transform.options = TJXOPT_COPYNONE | (transform.op == TJXOP_NONE ? 0 : TJXOPT_PERFECT);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    if (tjTransform(transformer.get(), bytes.get(), length, 1, &output, &size, &transform, kTurboDecodeFlags) != 0) {
        tjFree(output);
        return transformer.Fail("tjTransform");
    }
    return MoveToTracedBuffer(output, size, cleaned, cleanedLength);
}

HRESULT TransformByReencoding(const JpegHeader& header, const MallocBlock& bytes, std::uint32_t length, int orientation,
    std::uint8_t*& cleaned, std::uint32_t& cleanedLength)
{
    QImage image;
    HRESULT hr = CreateImageFromJpeg(bytes.get(), length, image);
    if (FAILED(hr))
        return hr;
    const QImage upright = image.transformed(OrientationTransform(orientation));
    image = QImage();
    if (upright.isNull())
        return E_OUTOFMEMORY;
    const int subsampling = header.subsampling >= 0 ? header.subsampling : TJSAMP_420;
    return EncodeBitmapToJpeg(upright, upright.width(), upright.height(), kReencodedQuality, subsampling, cleaned, cleanedLength);
}

} // namespace

HRESULT CleanReceiptJpeg(MallocBlock& bytes, std::uint32_t& length, int orientation)
{
    const TurboJpegHandle transformer(TurboJpegRole::Transform);
    JpegHeader header;
    HRESULT hr = ReadJpegHeader(transformer, bytes.get(), length, header);
    if (FAILED(hr))
        return hr;
    // The lossless path needs no bitmap, but its coefficient arrays grow with the picture.
    if (header.pixels() > kMaxBitmapPixels)
        return E_OUTOFMEMORY;

    std::uint8_t* cleaned = nullptr;
    std::uint32_t cleanedLength = 0;
    hr = TransformLosslessly(transformer, bytes, length, orientation, cleaned, cleanedLength);
    // Sampling factors TurboJPEG has no name for refuse every transform, even the plain copy.
    if (FAILED(hr))
        hr = TransformByReencoding(header, bytes, length, orientation, cleaned, cleanedLength);
    if (FAILED(hr))
        return hr;
    bytes.reset(cleaned);
    length = cleanedLength;
    return S_OK;
}

} // namespace fdx
