#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace fdx {

struct SplashTimings {
    // The splash stays up at least this long, so it never merely flickers.
    int minimumMs = 500;
    // How long after the minimum it waits for the main window before it closes on its own.
    int waitMs = 30000;
};

// The picture shown while the expenses load: frameless, on top of other windows, centred
// on the primary screen's free area. It closes when the main window is made, but not before
// its minimum time, or on its own when the window takes too long.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(SplashTimings timings = {});

    // Shows it and starts both clocks.
    void start();
    // The main window exists: closes now, or once the minimum time has passed.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SplashTimings m_timings;
    QElapsedTimer m_shown;
    QTimer m_closeTimer;
};

} // namespace fdx
