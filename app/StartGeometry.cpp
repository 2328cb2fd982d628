/*
 * Fits a window to the screen in two passes driven by an event filter: the first Show records the
 * wanted size and fits it, the first Expose fits again from that same size. Both filters are then
 * removed, so later resizing is left alone.
 */
#include "app/StartGeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace fdx {

namespace {

// The frame's left or top edge, kept inside [first, last] as far as its length allows.
int Inside(int edge, int length, int first, int last)
{
    // For an area of 0 to 999, an edge at 900 with length 400 moves to 600. With length 1200 the
    // inner result is -200 and first wins, so the left or top edge stays visible.
    return std::max(first, std::min(edge, last + 1 - length));
}

} // namespace

StartGeometry::StartGeometry(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // Must happen before the window is first shown, or that Show event is missed.
    m_window->installEventFilter(this);
}

QSize StartGeometry::FittedSize(QSize wanted, const QRect& available, const QMargins& frame)
{
    return wanted.boundedTo(available.size().shrunkBy(frame));
}

QPoint StartGeometry::FittedFramePosition(const QRect& frame, const QRect& available)
{
    return { Inside(frame.left(), frame.width(), available.left(), available.right()),
        Inside(frame.top(), frame.height(), available.top(), available.bottom()) };
}

bool StartGeometry::eventFilter(QObject* watched, QEvent* event)
{
    // m_shown keeps a later Show from replacing the wanted size with one already fitted.
    if (watched == m_window && event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        m_wanted = m_window->size();
        fit();
        if (QWindow* handle = m_window->windowHandle())
            handle->installEventFilter(this);
    } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose && m_window->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        m_window->removeEventFilter(this);
        fit();
    }
    return QObject::eventFilter(watched, event);
}

void StartGeometry::fit()
{
    const QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QWindow* handle = m_window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    // Starting from m_wanted rather than the current size lets the second pass grow the window
    // again if the first cut off too much.
    m_window->resize(FittedSize(m_wanted, available, frame));
    // A top-level widget's position is that of its frame.
    const QRect framed(m_window->pos(), m_window->size().grownBy(frame));
    if (!available.contains(framed))
        m_window->move(FittedFramePosition(framed, available));
}

} // namespace fdx
