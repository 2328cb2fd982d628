/*
 * Draws a report colour as a framed square button: setColor() stores the value and requests a
 * repaint, and paintEvent() converts it while painting.
 */
#include "settings/gui/ColorSwatch.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace fdx {
namespace {

// Large enough to hit with a finger.
constexpr int kSide = 56;
constexpr int kFocusMargin = 3;

} // namespace

QColor ReportColorToQColor(std::uint32_t color)
{
    // 0x00204080 gives red 128, green 64 and blue 32.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

ColorSwatch::ColorSwatch(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColorSwatch::setColor(std::uint32_t color)
{
    m_color = color;
    update();
}

QSize ColorSwatch::sizeHint() const
{
    return { kSide, kSide };
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // drawRect() with a one-pixel outline covers one pixel more than the rectangle's size, hence
    // the extra -1: at 56 pixels the frame spans 3 to 52, leaving three free on either side.
    const QRect frame = rect().adjusted(kFocusMargin, kFocusMargin, -kFocusMargin - 1, -kFocusMargin - 1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(ReportColorToQColor(m_color));
    painter.drawRect(frame);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace fdx
