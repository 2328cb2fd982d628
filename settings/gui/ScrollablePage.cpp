/*
 * Wraps one widget in a frameless area that scrolls vertically only.
 */
#include "settings/gui/ScrollablePage.h"

namespace fdx {

ScrollablePage::ScrollablePage(QWidget* contents, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrollablePage"));
    setFrameShape(QFrame::NoFrame);
    // Without this the contents would keep their own size instead of following the viewport's.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(contents);
}

} // namespace fdx
