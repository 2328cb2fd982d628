/*
 * Wraps the application's style in a proxy that, while its flag is on, raises the height of rows
 * to a physical size worked out from the screen's density. UseTouchRows puts the proxy in place on
 * its first call; later calls flip the flag and make the widgets measure themselves again, since
 * sizeFromContents reads the flag at each measurement.
 */
#include "app/TouchRowStyle.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include <cmath>

namespace fdx {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Densities outside this range come from displays that misreport their size.
constexpr double kLowestBelievableDpi = 50.0;
constexpr double kHighestBelievableDpi = 1000.0;
constexpr double kStandardDpi = 96.0;

bool IsRow(QStyle::ContentsType type, const QStyleOption* option)
{
    switch (type) {
    case QStyle::CT_MenuItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // An option that is not a menu item's still counts as a row; only separators keep their
        // thin height.
        return item == nullptr || item->menuItemType != QStyleOptionMenuItem::Separator;
    }
    case QStyle::CT_ItemViewItem:
    case QStyle::CT_ComboBox:
        return true;
    default:
        return false;
    }
}

} // namespace

TouchRowStyle::TouchRowStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

QSize TouchRowStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (m_touchRows && IsRow(type, option)) {
        const QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
        result.setHeight(std::max(result.height(), TouchRowPixels(screen)));
    }
    return result;
}

int TouchRowStyle::TouchRowPixels(double physicalDotsPerInch, double logicalDotsPerInch)
{
    double dpi = physicalDotsPerInch;
    // NaN would pass both range comparisons, hence the isfinite test. With a physical density of 0
    // and a logical one of 96, the result is 7.0 * 96 / 25.4 = 26.46, rounded up to 27.
    if (!std::isfinite(dpi) || dpi < kLowestBelievableDpi || dpi > kHighestBelievableDpi)
        dpi = std::isfinite(logicalDotsPerInch) && logicalDotsPerInch >= kLowestBelievableDpi ? logicalDotsPerInch : kStandardDpi;
    return static_cast<int>(std::ceil(kTouchRowMillimetres * dpi / kMillimetresPerInch));
}

int TouchRowStyle::TouchRowPixels(const QScreen* screen)
{
    if (screen == nullptr)
        return TouchRowPixels(0.0, kStandardDpi);
    return TouchRowPixels(screen->physicalDotsPerInchY(), screen->logicalDotsPerInchY());
}

void UseTouchRows(bool on)
{
    auto* style = qobject_cast<TouchRowStyle*>(QApplication::style());
    if (style == nullptr) {
        style = new TouchRowStyle;
        // Set before setStyle, which makes the existing widgets take up the new style, so they
        // measure with the right flag at once. The application then owns the style.
        style->setTouchRows(on);
        QApplication::setStyle(style);
        return;
    }
    if (style->touchRows() == on)
        return;
    style->setTouchRows(on);
    // As a change of style would: every widget measures itself again.
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent changed(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &changed);
    }
}

} // namespace fdx
