#pragma once

#include "images/gui/EditorGeometry.h"
#include "images/gui/EditorLayers.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace fdx {

// The area of the editor where the picture is shown: it draws the view of the picture with
// the strokes over it, and turns the pointer into brush strokes or pan drags.
class ImageCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Tool { Brush, Pan };

    ImageCanvas(EditorLayers& layers, QWidget* parent);

    void setTool(Tool tool) { m_tool = tool; }
    Tool tool() const { return m_tool; }

    void zoomIn();
    void zoomOut();
    // Removes every stroke, also those outside the view.
    void clearStrokes();
    // The picture was loaded or replaced: the next paint composes the view anew.
    void pictureChanged();
    // While set, the canvas shows black only.
    void setBlackedOut(bool blackedOut);

    EditorRect viewRect() const;
    EditorRect displayRect() const { return m_display; }
    // Paints that have drawn the loaded picture: how a test or a measurement knows the
    // picture is on the screen.
    int picturePaints() const { return m_picturePaints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    EditorRect clientRect() const { return { 0, 0, width(), height() }; }
    bool strictlyInside(QPoint point) const;
    void setView(const EditorRect& view);
    void composeWorkLayer(const QImage& picture, const EditorRect& view);
    QRect workArea(const QRect& clientArea) const;
    void paintMargins(QPainter& painter) const;
    void paintEdgeLines(QPainter& painter) const;
    void drawSegment(QPoint from, QPoint to);
    void pan(QPoint point);
    void zoomSteps(int steps);

    EditorLayers& m_layers;
    Tool m_tool = Tool::Brush;
    bool m_dragging = false;
    bool m_penDown = false;
    QPoint m_lastPoint;
    EditorRect m_dragStartView;
    QPoint m_dragTotal;
    EditorRect m_lastClient;
    EditorRect m_lastView;
    EditorRect m_display;
    bool m_dirty = true;
    bool m_blackedOut = false;
    // The view stretched to the display rectangle, at the screen's own resolution.
    QImage m_workLayer;
    int m_picturePaints = 0;
    // Wheel and pinch movement not yet turned into a zoom step.
    int m_wheelRest = 0;
    qreal m_pinchScale = 1.0;
};

} // namespace fdx
