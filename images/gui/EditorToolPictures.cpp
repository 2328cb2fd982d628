/*
 * Paints the toolbar's pictures from lines, ellipses and paths instead of loading images.
 * DrawEditorToolPicture prepares the pixmap and a scaled painter, then hands over to one helper,
 * which draws in grid units and sets its own pens and brushes. Within a helper the order matters,
 * since later shapes cover the ends of earlier ones.
 */
#include "images/gui/EditorToolPictures.h"

#include "widgets/PictureColours.h"

#include <QPainter>
#include <QPainterPath>

namespace fdx {
namespace {

// Colours of these pictures alone, beside the shared ones.
const QColor kGround(0xf2, 0xf2, 0xf2);
const QColor kGlass(0xdf, 0xe9, 0xf3);
const QColor kWood(0xc9, 0x95, 0x1a);
const QColor kFerrule(0x9a, 0xa5, 0xb1);
const QColor kBrushInk(50, 50, 50);
const QColor kSkin(0xe6, 0xb0, 0x84);

// Drawn on a 64 × 64 grid and scaled to the pixmap, as the program's other pictures are.
constexpr qreal kGrid = 64.0;

void DrawMagnifier(QPainter& p, bool plus)
{
    // The handle comes first so that the lens, of radius 19 about (26, 26), hides its rounded
    // inner end.
    p.setPen(QPen(kInk, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 40), QPointF(56, 56));
    p.setPen(QPen(kInk, 5));
    p.setBrush(kGlass);
    p.drawEllipse(QPointF(26, 26), 19, 19);
    p.setPen(QPen(kAccent, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(15, 26), QPointF(37, 26));
    if (plus)
        p.drawLine(QPointF(26, 15), QPointF(26, 37));
}

void DrawBrush(QPainter& p)
{
    p.setPen(QPen(kWood, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(56, 8), QPointF(36, 28));
    p.setPen(QPen(kFerrule, 11, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(36, 28), QPointF(29, 35));
    QPainterPath tip;
    // The tip starts and closes on a straight edge from (26, 31) to (33, 38), which lies across
    // the end of the ferrule at (29, 35).
    tip.moveTo(33, 38);
    tip.cubicTo(28, 44, 20, 44, 8, 56);
    tip.cubicTo(20, 52, 26, 46, 26, 31);
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBrushInk);
    p.drawPath(tip);
}

void DrawCircularArrow(QPainter& p)
{
    // Qt counts arc angles in sixteenths of a degree: the arc starts at 80 degrees and sweeps 280,
    // ending at three o'clock.
    const QRectF ring(12, 12, 40, 40);
    p.setPen(QPen(kAccent, 7, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // From the top, round anticlockwise, leaving a gap at the top right for the head.
    p.drawArc(ring, 80 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF({ QPointF(34, 3), QPointF(46, 12.5), QPointF(34, 21) }));
}

void DrawPointingHand(QPainter& p)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(24, 4, 10, 34), 5, 5);
    hand.addRoundedRect(QRectF(33, 22, 9, 18), 4.5, 4.5);
    hand.addRoundedRect(QRectF(41, 25, 9, 17), 4.5, 4.5);
    hand.addRoundedRect(QRectF(17, 30, 33, 28), 9, 9);
    hand.addRoundedRect(QRectF(10, 30, 16, 9), 4.5, 4.5);
    // The parts overlap; the default odd-even rule would leave holes there. Simplifying then
    // merges them, so the pen draws no lines inside the hand.
    hand.setFillRule(Qt::WindingFill);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kSkin);
    p.drawPath(hand.simplified());
}

} // namespace

QPixmap DrawEditorToolPicture(EditorTool tool, QSize size, qreal devicePixelRatio)
{
    // At a ratio of 2, a size of 32 × 32 gives 64 × 64 real pixels, while the painter still counts
    // 32 units a side.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(kGround);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kGrid, size.height() / kGrid);
    switch (tool) {
    case EditorTool::ZoomIn214:
        DrawMagnifier(p, true);
        break;
    case EditorTool::ZoomOut5014:
        DrawMagnifier(p, false);
        break;
    case EditorTool::Brush5015:
        DrawBrush(p);
        break;
    case EditorTool::Clear5016:
        DrawCircularArrow(p);
        break;
    case EditorTool::Pan216:
        DrawPointingHand(p);
        break;
    }
    return pixmap;
}

} // namespace fdx
