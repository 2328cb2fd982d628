#pragma once

#include <QScrollArea>

namespace fdx {

// Holds a page's controls and scrolls them when they reach below the visible area; where
// they fit there is no scroll bar. It follows resizes and turns of the screen by itself.
class ScrollablePage : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollablePage(QWidget* contents, QWidget* parent = nullptr);
};

} // namespace fdx
