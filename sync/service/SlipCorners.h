#pragma once

#include <leptonica/allheaders.h>

#include <array>

namespace fdx {

struct SlipPoint {
    float x = 0;
    float y = 0;
};

// The corners of the paper in a photograph: top left, top right, bottom right, bottom left.
// False when no light region large enough to be a slip stands out from its surroundings.
bool FindSlipCorners(Pix* grey, std::array<SlipPoint, 4>& corners);

} // namespace fdx
