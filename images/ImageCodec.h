#pragma once

#include "HResult.h"

#include <cstdint>

namespace fdx {

// Width and height of a JPEG from its frame header, without decoding the picture.
// Bytes that are not a JPEG fail with E_FAIL.
HRESULT GetJpegDimensions(const std::uint8_t* bytes, std::uint32_t length, std::uint32_t& width, std::uint32_t& height);

} // namespace fdx
