/*
 * Draws the tab pictures as vector shapes and gathers them into icons. DrawTabIcon calls DrawAt
 * once per size, and DrawAt prepares a clear pixmap, a painter scaled to the grid and an ink pen
 * before it picks the drawing function. Those functions start from that pen and set their own
 * brushes, painting from back to front.
 */
#include "widgets/TabIcons.h"

#include "widgets/PictureColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace fdx {
namespace {

// Every picture is drawn on a 64 × 64 grid and scaled to the pixmap, so thin lines keep
// their proportion; the pen stays at least one pixel wide at the smallest size.
constexpr qreal kGrid = 64.0;

void DrawCompany(QPainter& p)
{
    p.setBrush(kPaper);
    p.drawRect(QRectF(12, 10, 40, 46));
    p.setBrush(kInk);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            p.drawRect(QRectF(17 + column * 12, 16 + row * 10, 6, 6));
    }
    p.setBrush(kAccent);
    p.drawRect(QRectF(27, 44, 10, 12));
    p.drawLine(QPointF(6, 56), QPointF(58, 56));
}

void DrawPersonal(QPainter& p)
{
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(22, 8, 20, 20));
    QPainterPath body;
    body.moveTo(10, 58);
    // The control points lie at 34, but the curve itself rises only to 40 at its middle, so the
    // shoulders stay clear of the head, which ends at 28.
    body.cubicTo(10, 34, 54, 34, 54, 58);
    body.closeSubpath();
    p.setBrush(kInk);
    p.drawPath(body);
}

void DrawHomeCurrency(QPainter& p)
{
    QPainterPath house;
    house.moveTo(32, 6);
    house.lineTo(60, 30);
    house.lineTo(52, 30);
    house.lineTo(52, 58);
    house.lineTo(12, 58);
    house.lineTo(12, 30);
    house.lineTo(4, 30);
    house.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(house);
    p.setBrush(QColor(0xe8, 0xb9, 0x2e));
    p.drawEllipse(QRectF(20, 30, 24, 24));
    QFont font = p.font();
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    // Uses the coin's own rectangle, so the sign is centred on it.
    p.drawText(QRectF(20, 30, 24, 24), Qt::AlignCenter, QStringLiteral("$"));
}

// The left arrow is the right one mirrored on the 64-unit grid: tip 58 becomes 6 and the head's
// base 44 becomes 20. The pen is off on return.
void DrawArrow(QPainter& p, qreal y, bool right, const QColor& colour)
{
    const qreal tip = right ? 58 : 6;
    const qreal tail = right ? 6 : 58;
    const qreal back = right ? 44 : 20;
    p.setPen(QPen(colour, 6));
    p.drawLine(QPointF(tail, y), QPointF(back, y));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({ QPointF(tip, y), QPointF(back, y - 10), QPointF(back, y + 10) }));
}

void DrawExchangeRates(QPainter& p)
{
    // Keeps the outline pen, which DrawArrow replaces, and hands it back at the end.
    const QPen pen = p.pen();
    DrawArrow(p, 20, true, kInk);
    DrawArrow(p, 44, false, kAccent);
    p.setPen(pen);
}

void DrawImageSource(QPainter& p)
{
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(6, 18, 52, 36), 6, 6);
    p.drawRect(QRectF(22, 10, 20, 10));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(20, 24, 24, 24));
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(26, 30, 12, 12));
}

// A sheet with lines of entries; the badge tells the two fields apart.
void DrawList(QPainter& p, const QString& badge, const QColor& colour)
{
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 6, 40, 52));
    p.setBrush(kInk);
    for (int line = 0; line < 4; ++line) {
        // Rows are 11 units apart. The badge starts at 34 and covers the right ends of the lower
        // two.
        p.drawEllipse(QRectF(13, 13 + line * 11, 5, 5));
        p.drawRect(QRectF(22, 14 + line * 11, 20, 3));
    }
    p.setBrush(colour);
    p.drawEllipse(QRectF(34, 34, 28, 28));
    QFont font = p.font();
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    // The outline pen has done its work by now; text takes its colour from the pen, so the badge's
    // character comes out white.
    p.setPen(kPaper);
    p.drawText(QRectF(34, 34, 28, 28), Qt::AlignCenter, badge);
}

QPixmap DrawAt(TabIcon which, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / kGrid, size / kGrid);
    QPen pen(kInk);
    // One pixel is 64 / size units: at 16 that is 4 units, wider than the usual 3, while at 24 it
    // is about 2.7 and the 3 units stay.
    pen.setWidthF(std::max(3.0, kGrid / size));
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    switch (which) {
    case TabIcon::Company:
        DrawCompany(p);
        break;
    case TabIcon::Personal:
        DrawPersonal(p);
        break;
    case TabIcon::HomeCurrency:
        DrawHomeCurrency(p);
        break;
    case TabIcon::ExchangeRates:
        DrawExchangeRates(p);
        break;
    case TabIcon::ImageSource:
        DrawImageSource(p);
        break;
    case TabIcon::Field1List:
        DrawList(p, QStringLiteral("1"), kAccent);
        break;
    case TabIcon::Field2List:
        DrawList(p, QStringLiteral("2"), QColor(0xc0, 0x4b, 0x2b));
        break;
    }
    return pixmap;
}

} // namespace

QIcon DrawTabIcon(TabIcon which)
{
    QIcon icon;
    // QIcon picks from these and shrinks one when needed, but does not enlarge it, so a request
    // above 128 gets the 128-pixel picture.
    for (int size : { 16, 24, 32, 48, 64, 96, 128 })
        icon.addPixmap(DrawAt(which, size));
    return icon;
}

} // namespace fdx
