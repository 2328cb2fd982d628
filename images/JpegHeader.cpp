#include "images/JpegHeader.h"

#include "images/TurboJpegHandle.h"

namespace fdx {

HRESULT ReadJpegHeader(const TurboJpegHandle& decoder, const std::uint8_t* bytes, std::uint32_t length, JpegHeader& header)
{
    if (!decoder.isValid() || !bytes || length == 0)
        return E_FAIL;
    int width = 0;
    int height = 0;
    int subsampling = -1;
    int colourspace = -1;
    if (tjDecompressHeader3(decoder.get(), bytes, length, &width, &height, &subsampling, &colourspace) != 0) {
        // TurboJPEG reads the whole frame header, fills in the size and only then refuses
        // sampling factors outside its named levels. Such pictures still decode, so their
        // size stands; any other failure leaves the size at zero.
        if (subsampling >= 0 || width <= 0 || height <= 0)
            return decoder.Fail("tjDecompressHeader3");
    }
    if (width <= 0 || height <= 0)
        return E_FAIL;
    header.width = width;
    header.height = height;
    header.subsampling = subsampling;
    header.colourspace = colourspace;
    return S_OK;
}

} // namespace fdx
