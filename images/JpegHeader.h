#pragma once

#include "platform/HResult.h"

#include <cstdint>

namespace fdx {

class TurboJpegHandle;

// What the frame header of a JPEG says, read without decoding the picture.
struct JpegHeader {
    int width = 0;
    int height = 0;
    // A TJSAMP_ value, or -1 for sampling factors TurboJPEG has no name for.
    int subsampling = -1;
    // A TJCS_ value, or -1 for components TurboJPEG has no name for.
    int colourspace = -1;

    std::uint64_t pixels() const { return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height); }
};

// Fails with E_FAIL for a missing buffer and for bytes that are not a JPEG.
[[nodiscard]] HRESULT ReadJpegHeader(
    const TurboJpegHandle& decoder, const std::uint8_t* bytes, std::uint32_t length, JpegHeader& header);

} // namespace fdx
