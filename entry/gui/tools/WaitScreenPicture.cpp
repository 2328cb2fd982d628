// Draws the black wait screen that covers the program's window while the camera runs, at
// 480 × 800, so that it can be checked by eye after a change.
// Usage: fdx_wait_screen_picture [file]

#include "entry/gui/WaitScreen.h"

#include <QApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_WAIT_SCREEN_PICTURE);

    QWidget window;
    window.resize(480, 800);
    fdx::WaitScreen wait(&window);
    window.show();
    wait.bringToFront();
    QApplication::processEvents();
    if (!window.grab().toImage().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
