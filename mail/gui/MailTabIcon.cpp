/*
 * Draws the mail tab's envelope and its accent dot once for each size in the list, so the icon
 * holds a picture drawn for that size.
 */
#include "mail/gui/MailTabIcon.h"

#include "widgets/PictureColours.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace fdx {
namespace {

// Drawn on the 64 × 64 grid of the other tab pictures, with their pen.
constexpr qreal kGrid = 64.0;

QPixmap DrawAt(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    QPen pen(kInk);
    // The width is in grid units and comes to at least one pixel: at size 16, 64 / 16 = 4 units
    // scale to 1 pixel, where 3 would give 0.75.
    pen.setWidthF(std::max(3.0, kGrid / size));
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 14, 52, 36));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({ QPointF(6, 14), QPointF(32, 36), QPointF(58, 14) }));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(40, 36, 20, 20));
    return pixmap;
}

} // namespace

QIcon DrawMailTabIcon()
{
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64, 96, 128 })
        icon.addPixmap(DrawAt(size));
    return icon;
}

} // namespace fdx
