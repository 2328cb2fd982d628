#include "images/gui/ImageCanvas.h"

#include "images/Bitmap.h"
#include "images/gui/LayerStretch.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace fdx {

namespace {

const QColor kMarginColour(96, 96, 96);
// The dirty box of a brush move is the segment's box widened by this much at least.
constexpr int kStrokeMargin = 10;
// One wheel notch.
constexpr int kWheelStep = 120;
// A pinch zooms one step (twice or half the size) each time its scale passes the geometric
// middle of that step, so a pinch to twice the size gives exactly one step.
const qreal kPinchStep = std::sqrt(2.0);

QRect SourcePart(const EditorRect& view)
{
    // The view's right and bottom columns are part of it.
    return QRect(view.left, view.top, view.width() + 1, view.height() + 1);
}

QRect ToQRect(const EditorRect& rect)
{
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

} // namespace

ImageCanvas::ImageCanvas(EditorLayers& layers, QWidget* parent)
    : QWidget(parent)
    , m_layers(layers)
{
    setObjectName(QStringLiteral("imageCanvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
}

EditorRect ImageCanvas::viewRect() const
{
    const std::lock_guard guard(m_layers.lock);
    return m_layers.viewRect;
}

void ImageCanvas::setView(const EditorRect& view)
{
    {
        const std::lock_guard guard(m_layers.lock);
        m_layers.viewRect = view;
    }
    update();
}

void ImageCanvas::zoomIn()
{
    // A canvas squeezed to nothing has no ratio to widen the view to.
    if (width() <= 0 || height() <= 0)
        return;
    setView(ZoomIn(viewRect(), width(), height()));
}

void ImageCanvas::zoomOut()
{
    EditorRect view;
    int pictureWidth = 0;
    int pictureHeight = 0;
    {
        const std::lock_guard guard(m_layers.lock);
        view = m_layers.viewRect;
        pictureWidth = m_layers.pictureWidth;
        pictureHeight = m_layers.pictureHeight;
    }
    setView(ZoomOut(view, pictureWidth, pictureHeight));
}

void ImageCanvas::clearStrokes()
{
    if (!m_layers.loaded)
        return;
    m_layers.markupLayer.fill(kTransparentMarkup);
    m_dirty = true;
    update();
}

void ImageCanvas::pictureChanged()
{
    m_dirty = true;
    update();
}

void ImageCanvas::setBlackedOut(bool blackedOut)
{
    m_blackedOut = blackedOut;
    m_dirty = true;
    repaint();
}

bool ImageCanvas::strictlyInside(QPoint point) const
{
    return point.x() > 0 && point.y() > 0 && point.x() < width() && point.y() < height();
}

void ImageCanvas::composeWorkLayer(const QImage& picture, const EditorRect& view)
{
    const qreal ratio = devicePixelRatioF();
    const QSize size(std::max(1, qRound(m_display.width() * ratio)), std::max(1, qRound(m_display.height() * ratio)));
    if (m_workLayer.size() != size && FAILED(NewBitmap(size.width(), size.height(), m_workLayer)))
        return;
    m_workLayer.setDevicePixelRatio(ratio);
    StretchLayer(picture, SourcePart(view), m_workLayer, m_workLayer.rect());
}

QRect ImageCanvas::workArea(const QRect& clientArea) const
{
    const QRect onDisplay = clientArea.intersected(ToQRect(m_display)).translated(-m_display.left, -m_display.top);
    const qreal ratio = m_workLayer.devicePixelRatio();
    const QRectF scaled(onDisplay.x() * ratio, onDisplay.y() * ratio, onDisplay.width() * ratio, onDisplay.height() * ratio);
    // One pixel more each way, so that rounding never leaves a seam.
    return scaled.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(m_workLayer.rect());
}

void ImageCanvas::paintMargins(QPainter& painter) const
{
    if (m_display.left > 0) {
        painter.fillRect(QRect(0, 0, m_display.left, height()), kMarginColour);
        painter.fillRect(QRect(m_display.right, 0, width() - m_display.right, height()), kMarginColour);
    } else if (m_display.top > 0) {
        painter.fillRect(QRect(0, 0, width(), m_display.top), kMarginColour);
        painter.fillRect(QRect(0, m_display.bottom, width(), height() - m_display.bottom), kMarginColour);
    }
}

void ImageCanvas::paintEdgeLines(QPainter& painter) const
{
    const EditorRect& d = m_display;
    if (d.left > 0)
        painter.fillRect(QRect(d.left - 1, d.top, 1, d.height()), Qt::black);
    if (d.right < width())
        painter.fillRect(QRect(d.right, d.top, 1, d.height()), Qt::black);
    if (d.top > 0)
        painter.fillRect(QRect(d.left, d.top - 1, d.width(), 1), Qt::black);
    if (d.bottom < height())
        painter.fillRect(QRect(d.left, d.bottom, d.width(), 1), Qt::black);
}

void ImageCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_blackedOut) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const std::lock_guard guard(m_layers.lock);
    const EditorRect client = clientRect();
    const EditorRect view = m_layers.viewRect;
    if (m_layers.imageLayer.isNull() || client.width() <= 0 || client.height() <= 0 || view.width() <= 0 || view.height() <= 0) {
        painter.fillRect(rect(), kMarginColour);
        return;
    }
    // Only a changed view or client area, or cleared strokes, scale the picture again; any
    // other paint lays the strokes over what is there and copies it.
    const bool compose = m_dirty || client != m_lastClient || view != m_lastView || m_workLayer.isNull();
    if (compose) {
        m_display = ComputeDisplayRect(client, view);
        composeWorkLayer(m_layers.imageLayer, view);
        m_dirty = false;
    }
    if (m_workLayer.isNull())
        return;
    const bool loaded = m_layers.loaded;
    if (loaded)
        StretchOverlay(m_layers.markupLayer, SourcePart(view), m_workLayer,
            compose ? m_workLayer.rect() : workArea(event->rect()), kTransparentMarkup);
    paintMargins(painter);
    painter.drawImage(ToQRect(m_display), m_workLayer);
    paintEdgeLines(painter);
    m_lastClient = client;
    m_lastView = view;
    if (loaded)
        ++m_picturePaints;
}

void ImageCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !strictlyInside(point))
        return;
    m_lastPoint = point;
    if (m_tool == Tool::Pan) {
        m_dragStartView = viewRect();
        m_dragTotal = QPoint();
        m_dragging = true;
    } else {
        m_penDown = true;
    }
}

void ImageCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    if (m_tool == Tool::Pan && m_dragging)
        pan(point);
    else if (m_tool == Tool::Brush && m_penDown)
        drawSegment(m_lastPoint, point);
    m_lastPoint = point;
}

void ImageCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_penDown = false;
}

void ImageCanvas::pan(QPoint point)
{
    m_dragTotal += point - m_lastPoint;
    int pictureWidth = 0;
    int pictureHeight = 0;
    {
        const std::lock_guard guard(m_layers.lock);
        pictureWidth = m_layers.pictureWidth;
        pictureHeight = m_layers.pictureHeight;
    }
    setView(PanView(m_dragStartView, m_dragTotal, width(), height(), pictureWidth, pictureHeight));
}

void ImageCanvas::drawSegment(QPoint from, QPoint to)
{
    const EditorRect view = viewRect();
    const std::optional<QPoint> start = ClientToPicture(from, m_display, view);
    const std::optional<QPoint> end = ClientToPicture(to, m_display, view);
    if (!start || !end || !m_layers.loaded)
        return;
    QPainter painter(&m_layers.markupLayer);
    painter.setPen(QPen(QColor::fromRgb(kBrushColour), kBrushWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(*start, *end);
    painter.end();
    // The box must hold the brush's half width as the screen shows it, which grows past the
    // plain margin once the view is zoomed in beyond about 1.7 times.
    const qreal scale = view.width() > 0 ? static_cast<qreal>(m_display.width()) / view.width() : 1.0;
    const int margin = std::max(kStrokeMargin, static_cast<int>(std::ceil(kBrushWidth / 2.0 * scale)) + 1);
    update(QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin));
}

void ImageCanvas::zoomSteps(int steps)
{
    for (; steps > 0; --steps)
        zoomIn();
    for (; steps < 0; ++steps)
        zoomOut();
}

void ImageCanvas::wheelEvent(QWheelEvent* event)
{
    m_wheelRest += event->angleDelta().y();
    const int steps = m_wheelRest / kWheelStep;
    m_wheelRest -= steps * kWheelStep;
    zoomSteps(steps);
    event->accept();
}

bool ImageCanvas::event(QEvent* event)
{
    qreal factor = 1.0;
    bool finished = false;
    if (event->type() == QEvent::Gesture) {
        auto* pinch = static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture));
        if (!pinch)
            return QWidget::event(event);
        factor = pinch->scaleFactor();
        finished = pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled;
        // The first finger's touch also arrives as a pointer drag: once two fingers pinch, it
        // neither paints nor pans any further.
        m_penDown = false;
        m_dragging = false;
    } else if (event->type() == QEvent::NativeGesture
        && static_cast<QNativeGestureEvent*>(event)->gestureType() == Qt::ZoomNativeGesture) {
        // A touchpad pinch reports the change of scale since its previous event.
        factor = 1.0 + static_cast<QNativeGestureEvent*>(event)->value();
    } else {
        return QWidget::event(event);
    }
    m_pinchScale *= factor;
    int steps = 0;
    for (; m_pinchScale >= kPinchStep; m_pinchScale /= 2.0)
        ++steps;
    for (; m_pinchScale <= 1.0 / kPinchStep; m_pinchScale *= 2.0)
        --steps;
    zoomSteps(steps);
    if (finished)
        m_pinchScale = 1.0;
    event->accept();
    return true;
}

} // namespace fdx
