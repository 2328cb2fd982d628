// Bytes of any kind read as a new receipt's metadata is read: the EXIF orientation, then the
// upright copy without metadata. Whatever succeeds must be a JPEG that says no more.
#include "images/CleanReceiptJpeg.h"
#include "images/ExifOrientation.h"
#include "images/ImageCodec.h"

#include <cstdlib>
#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > std::numeric_limits<std::uint32_t>::max())
        return 0;
    auto length = static_cast<std::uint32_t>(size);
    const int orientation = fdx::ReadExifOrientation(data, length);
    if (orientation < 1 || orientation > 8)
        std::abort();

    fdx::MallocBlock bytes = fdx::AllocateBlock(size);
    if (!bytes)
        return 0;
    std::memcpy(bytes.get(), data, size);
    if (fdx::SUCCEEDED(fdx::CleanReceiptJpeg(bytes, length, orientation))) {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        if (fdx::FAILED(fdx::GetJpegDimensions(bytes.get(), length, width, height))
            || fdx::ReadExifOrientation(bytes.get(), length) != fdx::kOrientationAsStored)
            std::abort();
    } else if (length != size || std::memcmp(bytes.get(), data, size) != 0) {
        // A failed clean must leave the caller's picture as it was.
        std::abort();
    }
    return 0;
}
