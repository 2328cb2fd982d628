#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace fdx {

// Gives a top-level window its starting size: the size it has when it is first shown, or as
// much of it as the screen's free area holds with the window frame around it, the frame moved
// inside that area when it pokes out. The frame is known only once the window exists, and on some window
// systems only once the window manager has framed it, so the fit is made when the window is
// first shown and again when it is first exposed.
class StartGeometry : public QObject {
    Q_OBJECT
public:
    explicit StartGeometry(QWidget* window);

    // The part of wanted that fits into available with the frame around it.
    static QSize FittedSize(QSize wanted, const QRect& available, const QMargins& frame);
    // Where a frame of this geometry goes so that it lies inside available, as far as it fits.
    static QPoint FittedFramePosition(const QRect& frame, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget* m_window;
    QSize m_wanted;
    bool m_shown = false;
};

} // namespace fdx
