/*
 * Draws the program's pictures as vector shapes into pixmaps. DrawProgramPicture makes the pixmap,
 * fills it with white or leaves it clear, scales the painter so that the picture's grid fits the
 * asked size, sets an ink outline pen and lets Draw pick the function for the picture. Those
 * functions work in grid units and paint from back to front, so later shapes cover earlier ones.
 * Pen, brush and font are shared state on the painter: DrawReceiptSlip, for one, leaves the pen
 * switched off, and its callers must set it again before the next outlined shape. DrawProgramMark
 * is also open to other files and puts the painter back as it found it.
 */
#include "widgets/ProgramPictures.h"

#include "widgets/PictureColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fdx {
namespace {

// Colours of these pictures alone, beside the shared ones.
const QColor kRed(0xc0, 0x4b, 0x2b);
const QColor kGold(0xe8, 0xb9, 0x2e);
const QColor kGoldDark(0xc9, 0x95, 0x1a);
// Serves both as the glass of the hourglass and as the folded corner of the calendar page.
const QColor kGlass(0xdf, 0xe9, 0xf3);
const QColor kSkin(0xe6, 0xb0, 0x84);
// The list draws its status icons with white as the transparent colour, so their paper is
// tinted: pure white would let the row's selection colour show through the receipt.
const QColor kTintedPaper(0xec, 0xf1, 0xf7);

// The square pictures are drawn on a 64 × 64 grid and the splash picture on its own
// 446 × 176 grid, then scaled to the pixmap, so lines keep their proportion at every size.
constexpr qreal kGrid = 64.0;
// The same numbers as the splash picture's natural size, so at that size one grid unit is one
// device-independent pixel.
constexpr QSizeF kSplashGrid(446.0, 176.0);

// The size is in grid units, because the painter's scale applies to text as well: 28 units on a
// 16-pixel icon come out 7 pixels high. Only size and weight change; the family stays the
// painter's own.
void SetFont(QPainter& p, qreal pixelSize, bool bold)
{
    QFont font = p.font();
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    p.setFont(font);
}

// A receipt slip with a torn, zigzag foot.
void DrawReceiptSlip(QPainter& p, const QRectF& slip, const QColor& paper)
{
    QPainterPath path;
    path.moveTo(slip.topLeft());
    path.lineTo(slip.topRight());
    path.lineTo(slip.bottomRight());
    constexpr int kTeeth = 4;
    const qreal tooth = slip.width() / kTeeth;
    // The foot runs from right to left, going on from the bottom right corner. For a slip 36 wide
    // with its right edge at 50 and its bottom at 60, a tooth is 9 wide, so the first pass goes up
    // to (45.5, 55.5) and back down to (41, 60). The fourth pass ends at the bottom left corner.
    for (int i = 0; i < kTeeth; ++i) {
        const qreal right = slip.right() - i * tooth;
        path.lineTo(right - tooth / 2, slip.bottom() - tooth / 2);
        path.lineTo(right - tooth, slip.bottom());
    }
    path.closeSubpath();
    p.setBrush(paper);
    p.drawPath(path);
    // Only the slip itself has an outline. The pen stays off on return, so a caller that goes on
    // with outlined shapes has to set it again.
    p.setPen(Qt::NoPen);
    const qreal inset = slip.width() * 0.18;
    const qreal bar = slip.height() * 0.07;
    p.setBrush(kInk);
    for (int line = 0; line < 3; ++line) {
        // The middle line is shorter, so the three read as entries of text. On a slip 56 high with
        // its top at 4 they start at about 12.4, 21.9 and 31.4.
        const qreal width = (line == 1 ? 0.45 : 0.64) * slip.width();
        p.drawRect(QRectF(slip.left() + inset, slip.top() + slip.height() * (0.15 + 0.17 * line), width, bar));
    }
    p.setBrush(kAccent);
    // The accent bar ends on the same right margin that the inset leaves on the left, like a total
    // below the entries.
    p.drawRect(QRectF(slip.right() - inset - slip.width() * 0.3, slip.top() + slip.height() * 0.66, slip.width() * 0.3, bar));
}

// A toothed wheel with a hole, filled even-odd so the hole stays empty.
void DrawGear(QPainter& p, const QPointF& centre, qreal outer, const QColor& colour)
{
    constexpr int kTeeth = 8;
    const qreal inner = outer * 0.72;
    QPainterPath gear;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // A tooth takes four points a sixteenth of a half turn apart, two on the outer radius and
        // then two on the inner one, so eight teeth need 32 points. The half step back puts points
        // 0 and 1 evenly on both sides of angle zero, which centres the first tooth on the
        // right-hand side.
        const qreal angle = (i - 0.5) * std::numbers::pi / (kTeeth * 2);
        const qreal radius = (i % 4 < 2) ? outer : inner;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    gear.addEllipse(centre, outer * 0.3, outer * 0.3);
    gear.setFillRule(Qt::OddEvenFill);
    p.setBrush(colour);
    p.drawPath(gear);
}

// The rim and the hands use the painter's current pen, so it must be visible on entry. The hands
// end at fractions of the radius: on a face 30 wide centred at (45, 45), the long one reaches up
// to y 35.7 and the short one to (52.2, 46.8).
void DrawClock(QPainter& p, const QRectF& face)
{
    p.setBrush(kGold);
    p.drawEllipse(face);
    const QPointF centre = face.center();
    const qreal r = face.width() / 2;
    QPen hands = p.pen();
    hands.setCapStyle(Qt::RoundCap);
    p.setPen(hands);
    p.drawLine(centre, QPointF(centre.x(), centre.y() - r * 0.62));
    p.drawLine(centre, QPointF(centre.x() + r * 0.48, centre.y() + r * 0.12));
}

void DrawSplash(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(0, 166, kSplashGrid.width(), 10));
    // The mark covers 28 to 148 on this grid, so the two lines of text, starting at 170 and 172,
    // stand clear of it. Pen and font are set afresh for each line.
    DrawProgramMark(p);

    p.setPen(kInk);
    SetFont(p, 60, true);
    p.drawText(QRectF(170, 34, 270, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Fendrix"));
    p.setPen(kAccent);
    SetFont(p, 44, false);
    p.drawText(QRectF(172, 98, 270, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Expense"));
}

void DrawListStatus(QPainter& p)
{
    DrawReceiptSlip(p, QRectF(14, 4, 36, 56), kTintedPaper);
}

void DrawListPending(QPainter& p)
{
    // Kept because DrawReceiptSlip switches the pen off, and the clock would otherwise have
    // neither rim nor hands.
    const QPen pen = p.pen();
    DrawReceiptSlip(p, QRectF(6, 4, 36, 56), kTintedPaper);
    p.setPen(pen);
    DrawClock(p, QRectF(30, 30, 30, 30));
}

void DrawReceiptNone(QPainter& p)
{
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(4, 22, 48, 34), 6, 6);
    p.drawRect(QRectF(14, 15, 16, 8));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(16, 27, 24, 24));
    p.setBrush(QColor(0x5b, 0x7f, 0xa8));
    p.drawEllipse(QRectF(22, 33, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(38, 4, 24, 24));
    p.setBrush(kPaper);
    // The two bars cross at (50, 16), the centre of the green disc, and form a plus sign.
    p.drawRect(QRectF(48, 8, 4, 16));
    p.drawRect(QRectF(42, 14, 16, 4));
}

void DrawReceiptBusy(QPainter& p)
{
    QPainterPath glass;
    glass.moveTo(14, 10);
    glass.lineTo(42, 10);
    glass.lineTo(31, 32);
    glass.lineTo(42, 54);
    glass.lineTo(14, 54);
    glass.lineTo(25, 32);
    glass.closeSubpath();
    p.setBrush(kGlass);
    p.drawPath(glass);
    const QPen pen = p.pen();
    // The sand has no outline of its own; the pen comes back only for the gear, which is drawn
    // last and overlaps the hourglass.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPolygon(QPolygonF({ QPointF(19, 15), QPointF(37, 15), QPointF(28, 29) }));
    p.drawPolygon(QPolygonF({ QPointF(17, 52), QPointF(39, 52), QPointF(28, 42) }));
    p.setBrush(kInk);
    // The end plates go on after the glass and hide its top edge at 10 and its bottom edge at 54.
    p.drawRoundedRect(QRectF(8, 4, 40, 7), 2, 2);
    p.drawRoundedRect(QRectF(8, 53, 40, 7), 2, 2);
    p.setPen(pen);
    DrawGear(p, QPointF(47, 45), 15, kAccent);
}

// Two arcs chasing each other round a circle, each ending in an arrowhead that points along
// the turn.
void DrawReceiptStored(QPainter& p)
{
    const QPointF centre(32, 32);
    constexpr qreal kRadius = 20;
    const QRectF circle(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius);
    for (qreal start : { 160.0, 340.0 }) {
        // Qt counts arc angles anticlockwise from three o'clock, so a negative sweep runs
        // clockwise. The arcs go from 160 to 40 and from 340 to 220 degrees, which leaves gaps of
        // 60 degrees for the arrowheads.
        constexpr qreal kSweep = -120;
        QPainterPath arc;
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, kSweep);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kAccent, 8, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);

        const qreal end = qDegreesToRadians(start + kSweep);
        // The y axis points down, hence the minus sign. The second vector is the first turned a
        // quarter clockwise, the direction of travel: at 40 degrees they are about (0.77, -0.64)
        // and (0.64, 0.77).
        const QPointF outward(std::cos(end), -std::sin(end));
        const QPointF along(std::sin(end), std::cos(end));
        const QPointF tip = centre + outward * kRadius;
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        // The head's base, 22 units wide, sits on the end of the arc, and its point lies 14 units
        // further along the turn.
        p.drawPolygon(QPolygonF({ tip + along * 14, tip + outward * 11, tip - outward * 11 }));
    }
}

// One hand reaches in from a cuff at an edge; mirrored, the same shape gives the other hand.
QPainterPath Hand(bool fromLeft)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 40, 24, 16), 7, 7);
    hand.addRoundedRect(QRectF(20, 44, 26, 9), 4.5, 4.5);
    // Merges palm and finger into one outline. As separate shapes they would show a seam, and the
    // even-odd fill would leave their overlap empty.
    hand = hand.simplified();
    if (fromLeft)
        return hand;
    // Both axes flip about the grid's centre, which is a half turn: a point (x, y) goes to (64 -
    // x, 64 - y). The hand's box of 8 to 46 by 40 to 56 becomes 18 to 56 by 8 to 24, which meets
    // the upper right cuff.
    return QTransform(-1, 0, 0, -1, kGrid, kGrid).map(hand);
}

QPainterPath Thumb(bool fromLeft)
{
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(24, 33, 8, 14), 4, 4);
    if (fromLeft)
        return thumb;
    // Must be the same half turn as in Hand, or the thumb would come away from its hand.
    return QTransform(-1, 0, 0, -1, kGrid, kGrid).map(thumb);
}

void DrawFieldAmount(QPainter& p)
{
    const QPen pen = p.pen();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(0, 38, 10, 20));
    p.drawRect(QRectF(54, 6, 10, 20));
    p.setPen(pen);
    p.setBrush(kSkin);
    p.drawPath(Hand(true));
    p.drawPath(Hand(false));

    // The note is drawn around its own middle, so the turn pivots there. The saved state brings
    // plain grid coordinates back for the thumbs.
    p.save();
    p.translate(32, 32);
    p.rotate(-20);
    p.setBrush(kAccent);
    p.drawRect(QRectF(-17, -9, 34, 18));
    p.setBrush(QColor(0xa8, 0xd8, 0xb9));
    p.drawEllipse(QRectF(-5, -5, 10, 10));
    p.restore();

    // The thumbs lie over the note, so each hand is seen to grip it.
    p.setBrush(kSkin);
    p.drawPath(Thumb(true));
    p.drawPath(Thumb(false));
}

void DrawFieldDate(QPainter& p)
{
    // The page's lower right corner is cut off and stays clear; the triangle drawn next is the
    // flap folded inward along that cut.
    QPainterPath page;
    page.moveTo(8, 12);
    page.lineTo(56, 12);
    page.lineTo(56, 46);
    page.lineTo(44, 58);
    page.lineTo(8, 58);
    page.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(page);
    p.setBrush(kGlass);
    p.drawPolygon(QPolygonF({ QPointF(56, 46), QPointF(44, 46), QPointF(44, 58) }));
    p.setBrush(kRed);
    p.drawRect(QRectF(8, 12, 48, 12));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(18, 4, 6, 14), 3, 3);
    p.drawRoundedRect(QRectF(40, 4, 6, 14), 3, 3);
    p.setPen(kInk);
    SetFont(p, 28, true);
    // The text box stops at 48 instead of the page's edge at 56, which moves the number left, away
    // from the fold.
    p.drawText(QRectF(8, 24, 40, 34), Qt::AlignCenter, QStringLiteral("31"));
}

void DrawFieldVendor(QPainter& p)
{
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({ QPointF(4, 22), QPointF(32, 5), QPointF(60, 22) }));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(6, 22, 52, 5));
    for (int column = 0; column < 4; ++column)
        p.drawRect(QRectF(10 + column * 13, 30, 5, 20));
    p.drawRect(QRectF(6, 50, 52, 4));
    p.drawRect(QRectF(2, 55, 60, 5));
}

void DrawFieldDescription(QPainter& p)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(4, 8, 56, 38), 12, 12);
    QPainterPath tail;
    tail.moveTo(14, 40);
    tail.lineTo(12, 60);
    tail.lineTo(32, 44);
    tail.closeSubpath();
    p.setBrush(kPaper);
    // Bubble and tail are united first, so the outline runs round both without a line across the
    // joint.
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int dot = 0; dot < 3; ++dot)
        p.drawEllipse(QRectF(17 + dot * 12, 23, 7, 7));
}

void DrawFolder(QPainter& p, const QString& mark)
{
    QPainterPath back;
    back.moveTo(4, 12);
    back.lineTo(24, 12);
    back.lineTo(30, 18);
    back.lineTo(60, 18);
    back.lineTo(60, 56);
    back.lineTo(4, 56);
    back.closeSubpath();
    p.setBrush(kGoldDark);
    p.drawPath(back);
    // The front panel hides the lower part of the back and leaves the tab and a strip above it in
    // the darker gold.
    p.setBrush(kGold);
    p.drawRect(QRectF(4, 24, 56, 32));
    p.setPen(kInk);
    SetFont(p, 30, true);
    p.drawText(QRectF(4, 24, 56, 32), Qt::AlignCenter, mark);
}

QSizeF GridOf(ProgramPicture picture)
{
    return picture == ProgramPicture::Splash153 ? kSplashGrid : QSizeF(kGrid, kGrid);
}

// There is no default case, so a compiler that warns about unhandled enumerators can point out a
// new picture here. A value outside the list draws nothing and leaves the background fill.
void Draw(QPainter& p, ProgramPicture picture)
{
    switch (picture) {
    case ProgramPicture::Splash153:
        DrawSplash(p);
        break;
    case ProgramPicture::ListStatus156:
        DrawListStatus(p);
        break;
    case ProgramPicture::ListPending230:
        DrawListPending(p);
        break;
    case ProgramPicture::ReceiptNone217:
        DrawReceiptNone(p);
        break;
    case ProgramPicture::ReceiptBusy218:
        DrawReceiptBusy(p);
        break;
    case ProgramPicture::ReceiptStored222:
        DrawReceiptStored(p);
        break;
    case ProgramPicture::FieldAmount157:
        DrawFieldAmount(p);
        break;
    case ProgramPicture::FieldDate158:
        DrawFieldDate(p);
        break;
    case ProgramPicture::FieldVendor159:
        DrawFieldVendor(p);
        break;
    case ProgramPicture::FieldDescription171:
        DrawFieldDescription(p);
        break;
    case ProgramPicture::FieldOne257:
        DrawFolder(p, QStringLiteral("1"));
        break;
    case ProgramPicture::FieldTwo258:
        DrawFolder(p, QStringLiteral("2"));
        break;
    }
}

} // namespace

void DrawProgramMark(QPainter& p)
{
    // Colours, pens and brushes are set here and undone at the end, so callers may have any state.
    // Pen widths are in the caller's units and scale with the mark.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(kProgramMark, 24, 24);
    p.setPen(QPen(kInk, 3));
    DrawReceiptSlip(p, QRectF(58, 44, 60, 86), kPaper);
    // DrawReceiptSlip switched the pen off. The ink rim separates the green disc from the white
    // slip beneath it.
    p.setPen(QPen(kInk, 3));
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(100, 104, 40, 40));
    p.setPen(QPen(kPaper, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(110, 124), QPointF(117, 132), QPointF(131, 115) }));
    p.restore();
}

QSize NaturalSize(ProgramPicture picture)
{
    switch (picture) {
    case ProgramPicture::Splash153:
        return { 446, 176 };
    case ProgramPicture::ListStatus156:
    case ProgramPicture::ListPending230:
        return { 26, 26 };
    case ProgramPicture::ReceiptNone217:
    case ProgramPicture::ReceiptBusy218:
    case ProgramPicture::ReceiptStored222:
        return { 67, 67 };
    case ProgramPicture::FieldAmount157:
    case ProgramPicture::FieldDate158:
    case ProgramPicture::FieldVendor159:
    case ProgramPicture::FieldDescription171:
    case ProgramPicture::FieldOne257:
    case ProgramPicture::FieldTwo258:
        // The field icons leave the switch for the shared size below, which also answers for a
        // value outside the list.
        break;
    }
    // The editor stretches its field icons to a square that follows its own layout.
    return { 16, 16 };
}

// Width and height are scaled separately, so a size with other proportions than the grid stretches
// the picture.
QPixmap DrawProgramPicture(ProgramPicture picture, QSize size, qreal devicePixelRatio)
{
    // The product is rounded to whole pixels: 67 at ratio 1.5 is 100.5 and becomes 101.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    const bool opaque = picture == ProgramPicture::Splash153 || picture == ProgramPicture::ListStatus156
        || picture == ProgramPicture::ListPending230;
    pixmap.fill(opaque ? kPaper : Qt::transparent);
    // An empty size gives a null pixmap, on which no painter can start, and the pen width below
    // would divide by zero.
    if (size.isEmpty())
        return pixmap;

    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF grid = GridOf(picture);
    // The painter already accounts for the pixmap's ratio, so only the device-independent size
    // enters the scale.
    p.scale(size.width() / grid.width(), size.height() / grid.height());
    // One grid unit in device pixels at the narrower scale; the outline never gets thinner
    // than one device pixel, or it would fade to grey at the smallest sizes.
    const qreal pixelsPerUnit = std::min(size.width() / grid.width(), size.height() / grid.height()) * devicePixelRatio;
    QPen pen(kInk);
    // At 16 pixels and ratio 1 a unit is 0.25 pixel, so the pen becomes 4 units, exactly one
    // pixel. At 26 pixels the limit is about 2.5 units and the usual 3 apply.
    pen.setWidthF(std::max(3.0, 1.0 / pixelsPerUnit));
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    Draw(p, picture);
    return pixmap;
}

} // namespace fdx
