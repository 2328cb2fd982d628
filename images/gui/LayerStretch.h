#pragma once

#include <QImage>
#include <QRect>

namespace fdx {

// Nearest-neighbour stretching of a source part over a whole target, as a blit without
// smoothing does, computed only for `area` of the target: a brush move recomputes its box
// alone. Source columns and rows outside the source bitmap are read from its nearest edge.

// Copies the stretched part of a kBitmapFormat source onto a kBitmapFormat target.
void StretchLayer(const QImage& source, const QRect& sourcePart, QImage& target, const QRect& area);

// Lays the stretched part of a grey 8-bit source over a kBitmapFormat target, leaving the
// target as it is where the source is `transparent`.
void StretchOverlay(const QImage& source, const QRect& sourcePart, QImage& target, const QRect& area, uchar transparent);

} // namespace fdx
