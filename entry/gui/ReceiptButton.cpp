/*
 * Paints either a program picture for the current state or a scaled copy of the receipt. setState
 * and setThumbnail store their input and request a repaint, and paintEvent chooses between the two
 * when it runs, so they may be called in either order. Scaling waits for the first paint that
 * needs it, and its result is kept until the image or the size needed in device pixels changes.
 */
#include "entry/gui/ReceiptButton.h"

#include "entry/gui/EditorAccessibility.h"
#include "entry/gui/EditorCommands.h"
#include "widgets/CommandProperty.h"
#include "widgets/ProgramPictures.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace fdx {
namespace {

// ReceiptShown shares the busy picture because paintEvent comes here in that state too while no
// image is held.
ProgramPicture PictureOf(ReceiptButtonState state)
{
    switch (state) {
    case ReceiptButtonState::ReceiptNone:
        return ProgramPicture::ReceiptNone217;
    case ReceiptButtonState::ReceiptStored:
        return ProgramPicture::ReceiptStored222;
    case ReceiptButtonState::ReceiptBusy:
    case ReceiptButtonState::ReceiptShown:
        break;
    }
    return ProgramPicture::ReceiptBusy218;
}

} // namespace

ReceiptButton::ReceiptButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("receiptButton"));
    // The button shows only a picture; a screen reader still names it.
    setAccessibleName(tr("Receipt"));
    SetCommand(this, kReceiptCommand);
    setFocusPolicy(Qt::StrongFocus);
}

void ReceiptButton::setState(ReceiptButtonState state)
{
    m_state = state;
    setAccessibleDescription(ReceiptStateDescription(state));
    update();
}

void ReceiptButton::setThumbnail(const QImage& image, const QRect& visible)
{
    m_image = image;
    m_visible = visible;
    // drawThumbnail compares only sizes, so without this a new receipt of the same shape would be
    // drawn with the old pixels.
    m_fitted = QPixmap();
    update();
}

// Fits the longer side to the button less 8 pixels, scales the other in proportion and centres the
// result. A 108 x 88 button with a visible part ending at (199, 99) gives width 100, height 99 *
// 100 / 199 = 49 and the top left corner (4, 19).
QRect ReceiptButton::ThumbnailTarget(QSize button, const QRect& visible)
{
    const int w = button.width();
    const int h = button.height();
    // Right and bottom are inclusive coordinates, as the visible part is kept.
    const float r = static_cast<float>(visible.right());
    const float b = static_cast<float>(visible.bottom());
    int width = 0;
    int height = 0;
    if (r > b) {
        width = w - 8;
        height = static_cast<int>(b * static_cast<float>(w - 8) / r);
    } else {
        height = h - 8;
        // A one-pixel picture has b = 0; it is drawn as a square rather than divided by zero.
        width = b > 0 ? static_cast<int>(r * static_cast<float>(h - 8) / b) : h - 8;
    }
    return QRect((w - width) / 2, (h - height) / 2, width, height);
}

void ReceiptButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Button));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // made one smaller to keep them inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_state == ReceiptButtonState::ReceiptShown && !m_image.isNull()) {
        drawThumbnail(p);
    } else {
        const QSize size(width() - 4, height() - 4);
        p.drawPixmap(QPoint(2, 2), DrawProgramPicture(PictureOf(m_state), size, devicePixelRatioF()));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void ReceiptButton::drawThumbnail(QPainter& p)
{
    const QRect target = ThumbnailTarget(size(), m_visible);
    const qreal ratio = devicePixelRatioF();
    // Scaling is done in device pixels to stay sharp: at ratio 2 a 100 x 49 target needs 200 x 98
    // pixels, and the ratio set on the pixmap brings it back to 100 x 49 when drawn.
    const QSize device = target.size() * ratio;
    if (m_fitted.isNull() || m_fitted.size() != device) {
        const QRect source(m_visible.left(), m_visible.top(), m_visible.right() - m_visible.left() + 1,
            m_visible.bottom() - m_visible.top() + 1);
        m_fitted = QPixmap::fromImage(m_image.copy(source).scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_fitted.setDevicePixelRatio(ratio);
    }
    p.drawPixmap(target.topLeft(), m_fitted);
}

} // namespace fdx
