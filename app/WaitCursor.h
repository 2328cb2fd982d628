#pragma once

#include <QApplication>
#include <QCursor>

namespace fdx {

// The wait cursor for as long as the object lives; the cursor before it comes back after.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace fdx
