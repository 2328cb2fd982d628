#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <QObject>

class QMenu;
class QPoint;
class QWidget;

namespace fdx {

class ExpenseList;
class ExpenseListModel;
class ExpenseListView;
struct EditorContext;

inline constexpr char16_t kContextMenuTitle[] = u"ListView Context Menu";
inline constexpr char16_t kDeleteExpenseMenuText[] = u"Delete Expense";
inline constexpr char16_t kHideExpenseMenuText[] = u"Hide Expense";

inline constexpr char16_t kHideNothingSelectedText[] = u"Please select a expense before attempting to hide.";
inline constexpr char16_t kHideSeveralText[] = u"More than one expense selected.  Hide all selected expenses?";
inline constexpr char16_t kHideNothingHiddenText[] = u"Please select one expense before using the hide menu.";
inline constexpr char16_t kDeleteNothingSelectedText[] = u"Please select a expense before attempting to delete.";
inline constexpr char16_t kDeleteSeveralText[] = u"More than one expense selected.  Delete all selected expenses?";
inline constexpr char16_t kDeleteFailedText[] = u"Unable to delete expense.";
inline constexpr char16_t kDeleteNothingDeletedText[] = u"Please select an expense before using the delete menu.";
inline constexpr char16_t kProcessingFailedText[] = u"Error processing expense.";
inline constexpr char16_t kNewExpenseFailedText[] = u"Unable to show new expense.";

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

    [[nodiscard]] HRESULT OpenExpenseInEditor(int row);
    void HideSelectedExpenses();
    void OnItemDelete();
    void ShowNewExpense();
    // Remembers the row the user last opened from the list.
    void SetLastClickedListItem(int row);

    ListViewManager& manager() { return m_manager; }
    QMenu& contextMenu() { return *m_contextMenu; }

signals:
    // The listed expenses or their amounts changed: the total must be drawn again.
    void listChanged();
    // The editor that the manager linked to the list has ended.
    void editorClosed();

protected:
    // Runs the editor while the manager links it to the list. The editor is another module's
    // modal dialog; tests replace it here to see what it was given.
    [[nodiscard]] virtual HRESULT editExpense(EditorContext& context, ExpenseRecord& record);

private:
    [[nodiscard]] HRESULT runEditor(EditorContext& context, ExpenseRecord& record);
    // Runs the editor on a listed record and sorts the list again when the record changed;
    // resorted says whether the rows may have moved.
    [[nodiscard]] HRESULT editListed(EditorContext& context, ExpenseRecord& record, bool& resorted);
    void openContextMenu(const QPoint& globalPos);
    // Selects `row`, or the last row when it lies beyond the end, after rows went away.
    void selectAfterRemoval(int row);
    // Asks before acting on several rows; false when the user declined or nothing is selected.
    bool confirmSelection(const QList<int>& rows, const char16_t* nothingText, const char16_t* severalText);

    ExpenseList& m_list;
    ExpenseListModel& m_model;
    ExpenseListView& m_view;
    QWidget* m_window;
    QMenu* m_contextMenu;
    ListViewManager m_manager;
};

} // namespace fdx
