#include "images/Bitmap.h"
#include "images/ImageCodec.h"
#include "images/JpegHeader.h"
#include "images/TurboJpegHandle.h"

#include <cstring>

namespace fdx {

namespace {

bool IsCmyk(const JpegHeader& header)
{
    return header.colourspace == TJCS_CMYK || header.colourspace == TJCS_YCCK;
}

unsigned char Lit(unsigned char inverted, unsigned char invertedBlack)
{
    return static_cast<unsigned char>((inverted * invertedBlack + 127) / 255);
}

// TurboJPEG hands CMYK over as the JPEG stores it, and the programs that write CMYK JPEGs
// (Adobe's first) store every component inverted, 255 meaning no ink. Without a colour
// profile each ink takes its share of the light: red is C' × K' / 255 of the inverted
// values, green M' × K' / 255, blue Y' × K' / 255. The pixels are rewritten in place, four
// bytes for four.
void InvertedCmykToRgb(QImage& image)
{
    for (int row = 0; row < image.height(); ++row) {
        uchar* pixel = image.scanLine(row);
        for (int column = 0; column < image.width(); ++column, pixel += 4) {
            const QRgb rgb = qRgb(Lit(pixel[0], pixel[3]), Lit(pixel[1], pixel[3]), Lit(pixel[2], pixel[3]));
            std::memcpy(pixel, &rgb, sizeof rgb);
        }
    }
}

} // namespace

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

HRESULT GetJpegColourComponents(const std::uint8_t* bytes, std::uint32_t length, std::uint32_t& components)
{
    const TurboJpegHandle decoder(TurboJpegRole::Decompress);
    JpegHeader header;
    if (FAILED(ReadJpegHeader(decoder, bytes, length, header)))
        return E_FAIL;
    switch (header.colourspace) {
    case TJCS_GRAY:
        components = 1;
        return S_OK;
    case TJCS_RGB:
    case TJCS_YCbCr:
        components = 3;
        return S_OK;
    case TJCS_CMYK:
    case TJCS_YCCK:
        components = 4;
        return S_OK;
    default:
        return E_FAIL;
    }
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
    // TurboJPEG turns no CMYK into RGB; its four bytes a pixel fit the bitmap's own.
    const bool cmyk = IsCmyk(header);
    if (tjDecompress2(decoder.get(), bytes, length, decoded.bits(), header.width, static_cast<int>(decoded.bytesPerLine()),
            header.height, cmyk ? TJPF_CMYK : kTurboBitmapPixelFormat, kTurboDecodeFlags)
        != 0)
        return decoder.Fail("tjDecompress2");
    if (cmyk)
        InvertedCmykToRgb(decoded);
    image = std::move(decoded);
    return S_OK;
}

} // namespace fdx
