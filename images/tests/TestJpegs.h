#pragma once

#include "platform/MallocBlock.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace fdx::test {

// The colours of QuarteredImage: each quarter names the corner it fills.
inline constexpr QRgb kTopLeft = 0xffff0000;
inline constexpr QRgb kTopRight = 0xff00ff00;
inline constexpr QRgb kBottomLeft = 0xff0000ff;
inline constexpr QRgb kBottomRight = 0xffffffff;

// A width × height picture of four flat quarters, so that JPEG loss never blurs a
// quarter's middle and a turn shows where each corner went.
QImage QuarteredImage(int width, int height);

// The image encoded by TurboJPEG itself (a TJSAMP_ value, quality, TJFLAG_ flags).
QByteArray EncodeJpeg(const QImage& image, int subsampling, int quality = 95, int flags = 0);

// Four flat quarters in CMYK as Adobe programs store it, every component inverted (255 is
// no ink), encoded by TurboJPEG: cyan, magenta and yellow ink at the top left, top right
// and bottom left, a quarter of black ink alone at the bottom right.
QByteArray CmykQuarteredJpeg(int width, int height);
// The RGB colours those quarters stand for.
inline constexpr QRgb kCmykTopLeft = 0xff00ffff;
inline constexpr QRgb kCmykTopRight = 0xffff00ff;
inline constexpr QRgb kCmykBottomLeft = 0xffffff00;
inline constexpr QRgb kCmykBottomRight = 0xffbfbfbf;

// A 40 × 30 QuarteredImage with sampling factors 2×2, 1×2 and 1×1: legal, readable, and
// outside TurboJPEG's named subsampling levels, so it was written with libjpeg itself and
// is kept among the fixtures.
QByteArray UnusualSamplingJpeg();

// Decoded by TurboJPEG directly, as a reader other than the codec sees the bytes.
QImage DecodeJpeg(const QByteArray& jpeg);

// The offset of the first marker `marker` (0xC0 for a baseline frame header, 0xDA for the
// start of scan), or -1.
qsizetype MarkerOffset(const QByteArray& jpeg, std::uint8_t marker);

// The same JPEG with the frame header claiming another size.
QByteArray WithFrameSize(QByteArray jpeg, std::uint16_t width, std::uint16_t height);

// A copy in a new fdx_malloc buffer, as RotateJpeg receives its pictures.
MallocBlock TracedCopy(const QByteArray& bytes);

// The colour in the middle of the quarter at (column, row), column and row 0 or 1.
QRgb QuarterColour(const QImage& image, int column, int row);

// Every channel within `tolerance` of the expected colour.
bool Near(QRgb actual, QRgb expected, int tolerance = 40);

} // namespace fdx::test
