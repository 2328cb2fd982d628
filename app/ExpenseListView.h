#pragma once

#include <QList>
#include <QListView>

namespace fdx {

class ExpenseListModel;

// The expense list: one owner-drawn row per listed expense.
class ExpenseListView : public QListView {
    Q_OBJECT
public:
    explicit ExpenseListView(ExpenseListModel& model, QWidget* parent = nullptr);

    // Tells the view the row count after the list changed and selects the first row.
    void RefreshListView();
    // The selected rows, in ascending order.
    QList<int> selectedRows() const;
    // Makes row the only selected one, the anchor and the current row, and scrolls to it.
    void selectOnly(int row);

signals:
    // A quick tap on a row, or Enter on the first selected one.
    void openRequested(int row);
    // A press held on one row: the row's context menu belongs at globalPos.
    void contextMenuRequested(const QPoint& globalPos);
};

} // namespace fdx
