#pragma once

#include <QTransform>

#include <cstdint>

namespace fdx {

// The orientation tag of an EXIF block (0x0112 in the first image directory): how the
// stored pixels must be turned or mirrored to stand as the camera was held.
// 1 = as stored, 2 mirrored left-right, 3 turned 180°, 4 mirrored top-bottom, 5 mirrored
// along the main diagonal, 6 turned 90° clockwise, 7 mirrored along the other diagonal,
// 8 turned 90° anticlockwise.
inline constexpr int kOrientationAsStored = 1;

// The orientation of a JPEG's first EXIF block; kOrientationAsStored when there is none,
// when it cannot be read within the bytes, or when its value is outside 1 to 8. Reads only
// the markers before the first scan, every offset checked against the segment's length.
int ReadExifOrientation(const std::uint8_t* bytes, std::uint32_t length);

// The turn and mirror that make a picture with this orientation stand upright, for a
// bitmap (QImage::transformed). Identity for kOrientationAsStored and unknown values.
QTransform OrientationTransform(int orientation);

} // namespace fdx
