#pragma once

#include "platform/HResult.h"

#include <QByteArray>

#include <cstdint>

namespace fdx {

struct PlacedSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A receipt of w × h pixels in a 120 × 150 unit box, keeping its proportions (truncated, in
// single precision): a portrait picture 150 high, any other 120 wide.
PlacedSize ReceiptPlacementSize(std::uint32_t width, std::uint32_t height);
// A logo of w × h pixels fitted into 250 × 75.
PlacedSize LogoPlacementSize(std::uint32_t width, std::uint32_t height);

// Content that draws /Img<imageNumber> scaled by 2.5 with its lower-left corner at
// (170, 325). Empty when there is no picture (a side of 0 pixels).
[[nodiscard]] HRESULT ReceiptPlacement(std::uint32_t imageNumber, std::uint32_t width, std::uint32_t height, QByteArray& snippet);
// Content that draws /ImgLogo scaled by 0.8 from (375, 630).
[[nodiscard]] HRESULT LogoPlacement(std::uint32_t width, std::uint32_t height, QByteArray& snippet);

} // namespace fdx
