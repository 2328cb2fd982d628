/*
 * Hands a row that carries a record to the shared row painter and leaves other rows to Qt's own
 * drawing.
 */
#include "app/ExpenseRowDelegate.h"

#include "app/ExpenseListModel.h"

#include <QPainter>

namespace fdx {

ExpenseRowDelegate::ExpenseRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void ExpenseRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* record = index.data(ExpenseListModel::RecordRole).value<ExpenseRecord*>();
    // A row without a record is left as the view draws any row.
    if (!record) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    m_painter.paint(*painter, option.rect, *record, option.state.testFlag(QStyle::State_Selected), option.palette);
}

QSize ExpenseRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Qt's hint supplies only the width; the height is 30 even for a row without a record.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ExpenseRowPainter::kRowHeight);
}

} // namespace fdx
