#include "ExpenseListView.h"

#include "ExpenseListModel.h"
#include "ExpenseRowDelegate.h"

namespace fdx {

ExpenseListView::ExpenseListView(ExpenseListModel& model, QWidget* parent)
    : QListView(parent)
{
    setModel(&model);
    setItemDelegate(new ExpenseRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void ExpenseListView::RefreshListView()
{
    selectOnly(0);
}

QList<int> ExpenseListView::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ExpenseListView::selectOnly(int row)
{
    const QModelIndex index = model()->index(row, 0);
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

} // namespace fdx
