#include "ListCommands.h"

#include <QWidget>

namespace fdx {

ListCommands::ListCommands(ExpenseList& list, ExpenseListModel& model, ExpenseListView& view, QWidget* window)
    : QObject(window)
    , m_list(list)
    , m_model(model)
    , m_view(view)
    , m_window(window)
{
}

HRESULT ListCommands::OpenExpenseInEditor(int)
{
    return E_NOTIMPL;
}

void ListCommands::HideSelectedExpenses() { }

void ListCommands::OnItemDelete() { }

void ListCommands::ShowNewExpense() { }

} // namespace fdx
