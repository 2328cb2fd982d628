#include "DropDownButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace fdx {

namespace {

// Room the style draws its drop-down mark in, beside the text.
int IndicatorWidth(const QWidget* widget)
{
    return widget->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, widget);
}

} // namespace

DropDownButton::DropDownButton(const QString& text, const QString& objectName, QWidget* parent)
    : QToolButton(parent)
{
    setText(text);
    setObjectName(objectName);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

QSize DropDownButton::sizeHint() const
{
    const QSize plain = QToolButton::sizeHint();
    return {plain.width() + IndicatorWidth(this), plain.height()};
}

void DropDownButton::initDropDownOption(QStyleOptionToolButton& option) const
{
    initStyleOption(&option);
    option.features |= QStyleOptionToolButton::HasMenu;
}

void DropDownButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initDropDownOption(option);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace fdx
