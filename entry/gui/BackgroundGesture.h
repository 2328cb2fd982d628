#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

namespace fdx {

// Tells a plain tap on a window's own background from a tap-and-hold: a press kept half a
// second without moving (or a right click) is a hold; a press let go sooner is a tap.
// Presses on the window's children are theirs and are not seen here.
class BackgroundGesture : public QObject {
    Q_OBJECT
public:
    explicit BackgroundGesture(QWidget* window);

signals:
    void tapped(QPoint windowPos);
    void held(QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QTimer m_holdTimer;
    QPoint m_pressPos;
    QPoint m_pressGlobalPos;
    bool m_pressed = false;
};

} // namespace fdx
