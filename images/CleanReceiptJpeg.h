#pragma once

#include "platform/HResult.h"
#include "platform/MallocBlock.h"

#include <cstdint>

namespace fdx {

// Rewrites a JPEG as a receipt is kept: upright for its EXIF `orientation`
// (ReadExifOrientation), and without the APP1 to APP15 and comment markers, which hold EXIF,
// XMP, GPS positions, camera data and embedded thumbnails: an EXIF thumbnail is an
// unredacted copy of the photo. Only the colour markers the JPEG library writes itself stay
// (JFIF, and Adobe APP14 where the colours need it: RGB, CMYK and YCCK pictures). The
// coefficients are copied losslessly; a picture whose edge blocks would move inside it, or
// whose sampling factors TurboJPEG cannot transform, is decoded, turned and encoded again. On failure the block and length stay
// as they were.
[[nodiscard]] HRESULT CleanReceiptJpeg(MallocBlock& bytes, std::uint32_t& length, int orientation);

} // namespace fdx
