#include "app/SplashScreen.h"

#include "widgets/ProgramPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <qdrawutil.h>

namespace fdx {

SplashScreen::SplashScreen(SplashTimings timings)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_timings(timings)
{
    setObjectName(QStringLiteral("splashScreen"));
    setWindowTitle(QStringLiteral("Fendrix"));
    // Closing the splash before the main window exists must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(NaturalSize(ProgramPicture::Splash153));
    m_closeTimer.setSingleShot(true);
    // A coarse timer may fire early, which would cut the minimum time short.
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
}

void SplashScreen::start()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
    m_shown.start();
    m_closeTimer.start(m_timings.minimumMs + m_timings.waitMs);
}

void SplashScreen::finish()
{
    const qint64 remaining = m_timings.minimumMs - (m_shown.isValid() ? m_shown.elapsed() : m_timings.minimumMs);
    if (remaining <= 0) {
        m_closeTimer.stop();
        close();
        return;
    }
    m_closeTimer.start(static_cast<int>(remaining));
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, DrawProgramPicture(ProgramPicture::Splash153, size(), devicePixelRatioF()));
    qDrawWinPanel(&p, rect(), palette(), false);
    // The dark line over the edge's light sides, from the bottom-left corner up and across.
    p.setPen(QPen(Qt::black, 0));
    const QRect r = rect();
    p.drawPolyline(QPolygon({ r.bottomLeft(), r.topLeft(), r.topRight() }));
}

} // namespace fdx
