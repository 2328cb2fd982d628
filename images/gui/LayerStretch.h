#pragma once

#include <QImage>
#include <QRect>

namespace fdx {

// Nearest-neighbour stretching of a source part over a whole target, as a blit without
// smoothing does, computed only for `area` of the target: a brush move recomputes its box
// alone. Source and target are 32-bit bitmaps. Source columns and rows outside the source
// bitmap are read from its nearest edge.

// Copies the stretched part.
void StretchLayer(const QImage& source, const QRect& sourcePart, QImage& target, const QRect& area);

// Lays the stretched part over the target, leaving the target as it is where the source is
// `transparent`.
void StretchOverlay(const QImage& source, const QRect& sourcePart, QImage& target, const QRect& area, QRgb transparent);

} // namespace fdx
