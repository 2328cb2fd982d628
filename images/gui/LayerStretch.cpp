/*
 * Scales by table lookup: the clipped columns and rows are first turned into lists of source
 * indices, then one loop reads a source pixel for each target pixel through them. Both public
 * functions share that loop and differ in the source pixel type and in the callable that stores
 * the pixel.
 */
#include "images/gui/LayerStretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fdx {

namespace {

// The source index of each target index in [first, last], clamped to the source.
std::vector<int> SourceIndices(int first, int last, int sourceStart, int sourceLength, int targetLength, int sourceLimit)
{
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
    for (int i = first; i <= last; ++i) {
        // The 64-bit product cannot overflow before the division, which rounds down: 1600 source
        // columns over 480 target columns give target column 479 the offset 479 × 1600 / 480 =
        // 1596.
        const auto offset = static_cast<std::int64_t>(i) * sourceLength / targetLength;
        indices.push_back(std::clamp(sourceStart + static_cast<int>(offset), 0, sourceLimit - 1));
    }
    return indices;
}

template <typename Pixel, typename Put>
void Stretch(const QImage& source, const QRect& sourcePart, QImage& target, const QRect& area, Put put)
{
    const QRect clipped = area.intersected(target.rect());
    // An empty target leaves clipped empty too, so SourceIndices never divides by a zero length; a
    // null source would give std::clamp an upper bound of -1.
    if (clipped.isEmpty() || source.isNull() || sourcePart.isEmpty())
        return;
    const std::vector<int> columns
        = SourceIndices(clipped.left(), clipped.right(), sourcePart.left(), sourcePart.width(), target.width(), source.width());
    const std::vector<int> rows
        = SourceIndices(clipped.top(), clipped.bottom(), sourcePart.top(), sourcePart.height(), target.height(), source.height());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto* from = reinterpret_cast<const Pixel*>(source.constScanLine(rows[r]));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(clipped.top() + static_cast<int>(r))) + clipped.left();
        for (std::size_t c = 0; c < columns.size(); ++c)
            put(to[c], from[columns[c]]);
    }
}

} // namespace

void StretchLayer(const QImage& source, const QRect& sourcePart, QImage& target, const QRect& area)
{
    Stretch<QRgb>(source, sourcePart, target, area, [](QRgb& to, QRgb from) { to = from; });
}

void StretchOverlay(const QImage& source, const QRect& sourcePart, QImage& target, const QRect& area, uchar transparent)
{
    Stretch<uchar>(source, sourcePart, target, area, [transparent](QRgb& to, uchar from) {
        if (from != transparent)
            to = qRgb(from, from, from);
    });
}

} // namespace fdx
