#pragma once

#include <QColor>

namespace fdx {

// The colours every picture of the program is drawn with, so tabs, icons and the splash
// belong together.
inline const QColor kInk(0x1f, 0x3a, 0x5f);
inline const QColor kAccent(0x2e, 0x8b, 0x57);
inline const QColor kPaper(0xff, 0xff, 0xff);

} // namespace fdx
