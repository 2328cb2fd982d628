#pragma once

#include "tests/fixtures/EnsureApplication.h"

#include <QGuiApplication>

namespace fdx::test {

// The generator draws text, which needs Qt's font database and so an application object;
// the offscreen platform needs no display.
inline void EnsureFontApplication()
{
    EnsureApplication<QGuiApplication>();
}

} // namespace fdx::test
