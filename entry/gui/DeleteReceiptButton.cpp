/*
 * Paints a flat button by hand, since QAbstractButton draws nothing itself, and leaves acting on
 * its clicks to whoever connects to them.
 */
#include "entry/gui/DeleteReceiptButton.h"

#include "entry/gui/EditorCommands.h"
#include "widgets/CommandProperty.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace fdx {
namespace {

const QColor kFace(192, 0, 0);

} // namespace

DeleteReceiptButton::DeleteReceiptButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("deleteReceiptButton"));
    SetCommand(this, kDeleteReceiptCommand);
    setText(QStringLiteral("X"));
    // Tab and a click can both give it focus, which paintEvent then shows.
    setFocusPolicy(Qt::StrongFocus);
}

void DeleteReceiptButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kFace);
    p.setPen(Qt::white);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // One pixel inside each edge, drawn last so the fill cannot cover it.
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

} // namespace fdx
