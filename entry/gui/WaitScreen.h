#pragma once

#include <QWidget>

namespace fdx {

inline constexpr char16_t kPleaseWaitText[] = u"Please wait...";

// The black screen with "Please wait..." in white that covers the program's window while
// the camera runs, so that nothing behind it can be tapped and the user sees the program
// is waiting for a picture.
class WaitScreen : public QWidget {
    Q_OBJECT
public:
    // Covers the whole of `window` and follows its size.
    explicit WaitScreen(QWidget* window);

    // Shown in front of everything else in the window.
    void bringToFront();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace fdx
