#pragma once

#include <QGuiApplication>

namespace fdx::test {

// The generator draws text, which needs Qt's font database and so an application object;
// the offscreen platform needs no display.
inline void EnsureFontApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fendrix-tests";
    static char* argv[] = { name, nullptr };
    new QGuiApplication(argc, argv);
}

} // namespace fdx::test
