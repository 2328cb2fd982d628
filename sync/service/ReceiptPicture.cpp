#include "sync/service/ReceiptPicture.h"

#include "sync/service/SlipCorners.h"

#include <algorithm>
#include <cmath>

namespace fdx {

namespace {

// Receipts are photographed at up to 8 degrees; the search looks a little wider.
constexpr l_float32 kSkewSweepDegrees = 9.0f;
// The paper's outline is blurred; its corners are taken this far inside it, so that no
// table shows along the edges of the flattened slip.
constexpr float kEdgeInset = 6.0f;

float Distance(SlipPoint a, SlipPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

SlipPoint Toward(SlipPoint from, SlipPoint to, float by)
{
    const float length = std::max(Distance(from, to), 1.0f);
    return { from.x + (to.x - from.x) * by / length, from.y + (to.y - from.y) * by / length };
}

// Maps the slip's four corners onto an upright rectangle of the slip's own size.
PixPtr FlattenSlip(Pix* grey, const std::array<SlipPoint, 4>& corners)
{
    std::array<SlipPoint, 4> inset;
    for (std::size_t i = 0; i < 4; ++i)
        inset[i] = Toward(Toward(corners[i], corners[(i + 1) % 4], kEdgeInset), corners[(i + 3) % 4], kEdgeInset);
    const l_int32 width = std::min<l_int32>(
        pixGetWidth(grey), static_cast<l_int32>(std::max(Distance(inset[0], inset[1]), Distance(inset[3], inset[2]))));
    const l_int32 height = std::min<l_int32>(
        pixGetHeight(grey), static_cast<l_int32>(std::max(Distance(inset[0], inset[3]), Distance(inset[1], inset[2]))));
    if (width < 32 || height < 32)
        return nullptr;

    Pta* source = ptaCreate(4);
    Pta* target = ptaCreate(4);
    const SlipPoint upright[] = { { 0, 0 }, { static_cast<float>(width - 1), 0 },
        { static_cast<float>(width - 1), static_cast<float>(height - 1) }, { 0, static_cast<float>(height - 1) } };
    for (std::size_t i = 0; i < 4; ++i) {
        ptaAddPt(source, inset[i].x, inset[i].y);
        ptaAddPt(target, upright[i].x, upright[i].y);
    }
    PixPtr flat(pixProjectivePtaGray(grey, target, source, 255));
    ptaDestroy(&source);
    ptaDestroy(&target);
    if (!flat)
        return nullptr;
    Box* area = boxCreate(0, 0, width, height);
    PixPtr slip(pixClipRectangle(flat.get(), area, nullptr));
    boxDestroy(&area);
    return slip;
}

} // namespace

PixPtr PrepareReceiptPicture(Pix* grey)
{
    std::array<SlipPoint, 4> corners;
    PixPtr slip;
    if (FindSlipCorners(grey, corners))
        slip = FlattenSlip(grey, corners);
    if (!slip)
        slip.reset(pixClone(grey));
    PixPtr straight(pixDeskewGeneral(slip.get(), 0, kSkewSweepDegrees, 0.0f, 0, 0, nullptr, nullptr));
    if (!straight)
        return nullptr;
    return PixPtr(pixBackgroundNormSimple(straight.get(), nullptr, nullptr));
}

PixPtr CleanUpContrast(Pix* prepared)
{
    PixPtr stretched(pixContrastNorm(nullptr, prepared, 50, 50, 50, 2, 2));
    if (!stretched)
        return nullptr;
    return PixPtr(pixUnsharpMaskingGray(stretched.get(), 2, 0.6f));
}

} // namespace fdx
