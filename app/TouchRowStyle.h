#pragma once

#include <QProxyStyle>

class QScreen;

namespace fdx {

// Rows a finger can hit. While touch rows are on, every menu item, item-view row (the lists
// of the settings sheets, the drop-down lists of combo boxes) and combo box is at least
// kTouchRowMillimetres high; otherwise the style underneath decides alone. It is one style
// for the whole application, so every window and dialog gets the same rows without knowing.
class TouchRowStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr double kTouchRowMillimetres = 7.0;

    // Over a fresh copy of the application's current style.
    TouchRowStyle();

    bool touchRows() const { return m_touchRows; }
    void setTouchRows(bool on) { m_touchRows = on; }

    QSize sizeFromContents(
        ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override;

    // kTouchRowMillimetres in device-independent pixels, rounded up, at the screen's physical
    // density (pixels per inch). A density the screen does not know or reports beyond belief
    // (a display without its size, a projector) gives way to the logical one.
    static int TouchRowPixels(double physicalDotsPerInch, double logicalDotsPerInch);
    static int TouchRowPixels(const QScreen* screen);

private:
    bool m_touchRows = false;
};

// Turns touch rows on or off for the whole application, installing the style the first time;
// the widgets that exist already are laid out again when the setting changes.
void UseTouchRows(bool on);

} // namespace fdx
