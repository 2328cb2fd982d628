/*
 * Paints an opaque black child widget over a window and keeps it at the window's size by watching
 * the window's resize events.
 */
#include "entry/gui/WaitScreen.h"

#include <QEvent>
#include <QPainter>

namespace fdx {

WaitScreen::WaitScreen(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("waitScreen"));
    // paintEvent fills the whole rectangle, so Qt need not erase what lies beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

void WaitScreen::bringToFront()
{
    show();
    raise();
    activateWindow();
    setFocus();
}

void WaitScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QString::fromUtf16(kPleaseWaitText));
}

bool WaitScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is just observed, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

} // namespace fdx
