#include "sync/service/SlipCorners.h"

#include "sync/service/LeptonicaPix.h"

#include <cmath>
#include <limits>

namespace fdx {

namespace {

// The slip is looked for at a quarter of the size: the paper's outline does not need more,
// and the text on it closes into solid paper there.
constexpr int kReduction = 4;
// A slip fills at least this share of the picture, and leaves some table showing.
constexpr double kLeastShare = 0.12;
constexpr double kMostShare = 0.97;
// The share of the quadrilateral between its corners that the paper region fills.
constexpr double kLeastFill = 0.9;
// Corners within about 20 degrees of a right angle.
constexpr double kMostCornerCosine = 0.34;

// The largest 8-connected region of the mask, as its own mask and its place.
PixPtr LargestRegion(Pix* mask, l_int32& left, l_int32& top)
{
    Pixa* parts = nullptr;
    Boxa* boxes = pixConnComp(mask, &parts, 8);
    if (!boxes)
        return nullptr;
    PixPtr largest;
    l_int32 largestCount = 0;
    const l_int32 count = pixaGetCount(parts);
    for (l_int32 i = 0; i < count; ++i) {
        PixPtr part(pixaGetPix(parts, i, L_CLONE));
        l_int32 pixels = 0;
        pixCountPixels(part.get(), &pixels, nullptr);
        if (pixels <= largestCount)
            continue;
        largestCount = pixels;
        l_int32 width = 0;
        l_int32 height = 0;
        boxaGetBoxGeometry(boxes, i, &left, &top, &width, &height);
        largest = std::move(part);
    }
    pixaDestroy(&parts);
    boxaDestroy(&boxes);
    return largest;
}

// A slip seen in slight perspective keeps corners near right angles; corners that are not
// come from a region that took in part of the table.
bool NearlyRectangular(const std::array<SlipPoint, 4>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const SlipPoint& at = corners[i];
        const SlipPoint& next = corners[(i + 1) % corners.size()];
        const SlipPoint& previous = corners[(i + 3) % corners.size()];
        const double ax = next.x - at.x, ay = next.y - at.y, bx = previous.x - at.x, by = previous.y - at.y;
        const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
        if (lengths <= 0 || std::abs(ax * bx + ay * by) / lengths > kMostCornerCosine)
            return false;
    }
    return true;
}

} // namespace

bool FindSlipCorners(Pix* grey, std::array<SlipPoint, 4>& corners)
{
    PixPtr small(pixScaleAreaMap2(grey));
    if (small)
        small.reset(pixScaleAreaMap2(small.get()));
    if (!small)
        return false;
    // Paper against table: one threshold between the two brightness groups of the picture.
    l_int32 threshold = 0;
    if (pixSplitDistributionFgBg(small.get(), 0.5, 1, &threshold, nullptr, nullptr, nullptr) != 0)
        return false;
    PixPtr paper(pixThresholdToBinary(small.get(), threshold));
    if (!paper)
        return false;
    pixInvert(paper.get(), paper.get());
    paper.reset(pixCloseBrick(nullptr, paper.get(), 9, 9));
    if (paper)
        paper.reset(pixOpenBrick(nullptr, paper.get(), 7, 7));
    if (!paper)
        return false;

    l_int32 left = 0;
    l_int32 top = 0;
    PixPtr region = LargestRegion(paper.get(), left, top);
    if (!region)
        return false;
    l_int32 area = 0;
    pixCountPixels(region.get(), &area, nullptr);
    const double share = static_cast<double>(area) / (pixGetWidth(small.get()) * pixGetHeight(small.get()));
    if (share < kLeastShare || share > kMostShare)
        return false;

    // The corners are the region's extreme points along the two diagonals, which holds for
    // any turn well below 45 degrees.
    // Each corner is the point that maximises its measure: top left -(x + y), top right
    // x - y, bottom right x + y, bottom left -(x - y).
    constexpr l_int32 kLowest = std::numeric_limits<l_int32>::min();
    std::array<l_int32, 4> best = { kLowest, kLowest, kLowest, kLowest };
    std::array<SlipPoint, 4> found;
    const l_int32 width = pixGetWidth(region.get());
    const l_int32 height = pixGetHeight(region.get());
    const l_int32 wordsPerLine = pixGetWpl(region.get());
    const l_uint32* data = pixGetData(region.get());
    for (l_int32 y = 0; y < height; ++y) {
        const l_uint32* line = data + y * wordsPerLine;
        for (l_int32 x = 0; x < width; ++x) {
            if (!GET_DATA_BIT(line, x))
                continue;
            const std::array<l_int32, 4> measures = { -(x + y), x - y, x + y, y - x };
            for (std::size_t corner = 0; corner < measures.size(); ++corner) {
                if (measures[corner] > best[corner]) {
                    best[corner] = measures[corner];
                    found[corner] = { static_cast<float>(x + left), static_cast<float>(y + top) };
                }
            }
        }
    }
    // A slip is a quadrilateral: a region that fills much less of the one its corners span
    // has run into the table where the light makes paper and table alike.
    double twiceArea = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const SlipPoint& a = found[i];
        const SlipPoint& b = found[(i + 1) % found.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (twiceArea <= 0 || area < kLeastFill * twiceArea / 2 || !NearlyRectangular(found))
        return false;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = { (found[i].x + 0.5f) * kReduction, (found[i].y + 0.5f) * kReduction };
    return true;
}

} // namespace fdx
