/*
 * Sorts left-button presses on one window into taps and holds, using an event filter and a
 * single-shot timer. A press starts the timer; release, movement or timeout, whichever comes
 * first, clears m_pressed, and that flag keeps one press from giving both signals. Apart from the
 * context menu event, the window's events are passed on after being looked at.
 */
#include "entry/gui/BackgroundGesture.h"

#include "widgets/TapAndHold.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

namespace fdx {

BackgroundGesture::BackgroundGesture(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kHoldMilliseconds);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] {
        m_pressed = false;
        emit held(m_pressGlobalPos);
    });
    window->installEventFilter(this);
}

bool BackgroundGesture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_pressPos = mouse->position().toPoint();
            m_pressGlobalPos = mouse->globalPosition().toPoint();
            m_holdTimer.start();
        }
        break;
    }
    case QEvent::MouseMove:
        // With a start distance of 10, a move of 6 right and 4 down adds up to 10 and ends the
        // press, so its release is no tap.
        if (m_pressed
            && (static_cast<QMouseEvent*>(event)->position().toPoint() - m_pressPos).manhattanLength()
                >= QApplication::startDragDistance()) {
            m_pressed = false;
            m_holdTimer.stop();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_pressed = false;
            m_holdTimer.stop();
            emit tapped(m_pressPos);
        }
        break;
    case QEvent::ContextMenu:
        // Dropping a pending press first keeps its timeout or release from sending a second
        // signal.
        m_pressed = false;
        m_holdTimer.stop();
        emit held(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fdx
