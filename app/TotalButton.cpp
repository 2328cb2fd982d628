/*
 * Each paint builds the text from the list again, reports any difference from the text drawn last,
 * then draws the new text and keeps it for the next comparison.
 */
#include "app/TotalButton.h"

#include "app/MenuCommands.h"
#include "app/TotalAccessible.h"
#include "core/ExpenseList.h"

#include <QPainter>

namespace fdx {

namespace {

const QColor kTotalColour(0x80, 0x80, 0x80);

} // namespace

TotalButton::TotalButton(const ExpenseList& list, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
{
    NameCommand(this, "totalButton", kCmdTotalButton);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString TotalButton::currentText() const
{
    QString text;
    if (FAILED(m_list.TotalText(text)))
        return {};
    return text;
}

void TotalButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const QString text = currentText();
    // Must come before m_drawnText is overwritten below, or both texts would be the same and no
    // change would be announced. A total that becomes empty is announced too.
    AnnounceTotalChange(this, m_drawnText, text);
    if (text.isEmpty()) {
        // A plain button face, as any other button without a text.
        m_drawnText.clear();
        return;
    }
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(kTotalColour);
    painter.drawText(rect(), Qt::AlignCenter, text);
    m_drawnText = text;
}

} // namespace fdx
