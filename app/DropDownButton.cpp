#include "app/DropDownButton.h"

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

DropDownButton::DropDownButton(const QString& text, QWidget* parent)
    : QToolButton(parent)
{
    setText(text);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

QSize DropDownButton::sizeHint() const
{
    const QSize plain = QToolButton::sizeHint();
    return { plain.width() + IndicatorWidth(this), plain.height() };
}

void DropDownButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The face without its text, then the text and the mark side by side in the middle.
    const QString text = option.text;
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const int indicator = IndicatorWidth(this);
    const int textWidth = option.fontMetrics.horizontalAdvance(text);
    const int left = (width() - textWidth - indicator) / 2;
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(left, 0, textWidth, height()), Qt::AlignCenter, text);

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(left + textWidth + 2, (height() - indicator) / 2, indicator - 2, indicator);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

} // namespace fdx
