#include "DeleteReceiptButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace fdx {

DeleteReceiptButton::DeleteReceiptButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("1047"));
    setText(QStringLiteral("X"));
    setFocusPolicy(Qt::StrongFocus);
}

const QColor& DeleteReceiptButton::FaceColour()
{
    static const QColor face(192, 0, 0);
    return face;
}

void DeleteReceiptButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FaceColour());
    p.setPen(Qt::white);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

} // namespace fdx
