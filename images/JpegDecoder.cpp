#include "images/Bitmap.h"
#include "images/ImageCodec.h"
#include "images/JpegHeader.h"
#include "images/TurboJpegHandle.h"

namespace fdx {

HRESULT GetJpegDimensions(const std::uint8_t* bytes, std::uint32_t length, std::uint32_t& width, std::uint32_t& height)
{
    const TurboJpegHandle decoder(TurboJpegRole::Decompress);
    JpegHeader header;
    if (FAILED(ReadJpegHeader(decoder, bytes, length, header)))
        return E_FAIL;
    width = static_cast<std::uint32_t>(header.width);
    height = static_cast<std::uint32_t>(header.height);
    return S_OK;
}

HRESULT CreateImageFromJpeg(const std::uint8_t* bytes, std::uint32_t length, QImage& image)
{
    image = QImage();
    const TurboJpegHandle decoder(TurboJpegRole::Decompress);
    JpegHeader header;
    HRESULT hr = ReadJpegHeader(decoder, bytes, length, header);
    if (FAILED(hr))
        return hr;
    QImage decoded;
    hr = NewBitmap(header.width, header.height, decoded);
    if (FAILED(hr))
        return hr;
    if (tjDecompress2(decoder.get(), bytes, length, decoded.bits(), header.width, static_cast<int>(decoded.bytesPerLine()),
            header.height, kTurboBitmapPixelFormat, kTurboDecodeFlags)
        != 0)
        return decoder.Fail("tjDecompress2");
    image = std::move(decoded);
    return S_OK;
}

} // namespace fdx
