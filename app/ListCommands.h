#pragma once

#include "HResult.h"

#include <QObject>

class QWidget;

namespace fdx {

class ExpenseList;
class ExpenseListModel;
class ExpenseListView;
struct EditorContext;

// The link between the list and the editor that is open on one of its records.
struct ListViewManager {
    EditorContext* editorLink = nullptr;
    int lastClickedRow = -1;
};

// The commands that act on the list's rows: open one in the editor, hide, delete, add one.
// Taps and holds on the view arrive here; the row's context menu is opened here.
class ListCommands : public QObject {
    Q_OBJECT
public:
    ListCommands(ExpenseList& list, ExpenseListModel& model, ExpenseListView& view, QWidget* window);

    HRESULT OpenExpenseInEditor(int row);
    void HideSelectedExpenses();
    void OnItemDelete();
    void ShowNewExpense();

    ListViewManager& manager() { return m_manager; }

signals:
    // The listed expenses or their amounts changed: the total must be drawn again.
    void listChanged();

private:
    ExpenseList& m_list;
    ExpenseListModel& m_model;
    ExpenseListView& m_view;
    QWidget* m_window;
    ListViewManager m_manager;
};

} // namespace fdx
