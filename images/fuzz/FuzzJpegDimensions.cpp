// Bytes of any kind read the ways the program reads a picture: its size from the header,
// a full decode, and a quarter turn. Whatever succeeds must agree with the rest.
#include "images/ImageCodec.h"

#include <cstdlib>
#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::numeric_limits<std::uint32_t>::max())
        return 0;
    const auto length = static_cast<std::uint32_t>(size);

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const bool sized = fdx::SUCCEEDED(fdx::GetJpegDimensions(data, length, width, height));

    QImage image;
    if (fdx::SUCCEEDED(fdx::CreateImageFromJpeg(data, length, image))) {
        // A decoded picture always has a readable header of the same size.
        if (!sized || image.width() != static_cast<int>(width) || image.height() != static_cast<int>(height))
            std::abort();
        QImage bitmap;
        if (fdx::FAILED(fdx::RenderImageToBitmap(image, bitmap)) || bitmap.size() != image.size())
            std::abort();
    }

    if (size == 0)
        return 0;
    fdx::MallocBlock bytes = fdx::AllocateBlock(size);
    if (!bytes)
        return 0;
    std::memcpy(bytes.get(), data, size);
    std::uint8_t* const before = bytes.get();
    std::uint32_t rotatedLength = length;
    if (fdx::SUCCEEDED(fdx::RotateJpeg(bytes, rotatedLength, 90))) {
        std::uint32_t rotatedWidth = 0;
        std::uint32_t rotatedHeight = 0;
        if (!sized || fdx::FAILED(fdx::GetJpegDimensions(bytes.get(), rotatedLength, rotatedWidth, rotatedHeight))
            || rotatedWidth != height || rotatedHeight != width)
            std::abort();
    } else if (bytes.get() != before || rotatedLength != length || std::memcmp(bytes.get(), data, size) != 0) {
        // A failed turn must leave the caller's picture as it was.
        std::abort();
    }
    return 0;
}
