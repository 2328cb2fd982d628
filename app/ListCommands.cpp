/*
 * Carries out the row commands of the list: open, hide, delete and add. A command changes the
 * ExpenseList first, and for a deletion or a new expense its collection too; it then resets the
 * model where rows moved, sets the selection and emits listChanged. Editing runs through
 * editListed, runEditor and editExpense, with m_manager linked to the editor for as long as it is
 * open. A row number holds only until the list next changes, so an expense is found again by its
 * id or by a corrected row.
 */
#include "app/ListCommands.h"

#include "app/ExpenseListModel.h"
#include "app/ExpenseListView.h"
#include "app/MenuCommands.h"
#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "entry/gui/ExpenseEditor.h"
#include "platform/Trace.h"
#include "platform/UserPrompt.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <cstring>

namespace fdx {

namespace {

void ShowError(const char16_t* text)
{
    CurrentPrompt().showMessage(QString::fromUtf16(text), QStringLiteral("Error"), PromptIcon::Error);
}

QByteArray RowTraceLine(const char* routine, int row)
{
    // The routine text must end with the opening bracket, since only the closing one is added
    // here: "OnItemDelete: deleting item (" with row 3 gives "OnItemDelete: deleting item (3)" and
    // a line end.
    return QByteArray(routine) + QByteArray::number(static_cast<quint32>(row)) + QByteArrayLiteral(")\n");
}

} // namespace

ListCommands::ListCommands(ExpenseList& list, ExpenseListModel& model, ExpenseListView& view, QWidget* window)
    : QObject(window)
    , m_list(list)
    , m_model(model)
    , m_view(view)
    , m_window(window)
    , m_contextMenu(new QMenu(QString::fromUtf16(kContextMenuTitle), window))
{
    m_contextMenu->setObjectName(QStringLiteral("listContextMenu"));
    QAction* remove = m_contextMenu->addAction(QString::fromUtf16(kDeleteExpenseMenuText));
    NameCommand(remove, "actionDeleteExpense", kCmdDeleteExpenses);
    // Connected straight to the methods of this class, so the context menu bypasses
    // MainWindow::runCommand although its items carry the same command numbers as the main menu's.
    connect(remove, &QAction::triggered, this, &ListCommands::OnItemDelete);
    QAction* hide = m_contextMenu->addAction(QString::fromUtf16(kHideExpenseMenuText));
    NameCommand(hide, "actionHideExpense", kCmdHideExpenses);
    connect(hide, &QAction::triggered, this, &ListCommands::HideSelectedExpenses);

    connect(&m_view, &ExpenseListView::openRequested, this, [this](int row) {
        SetLastClickedListItem(row);
        // A row the view offers is always listed; a record that cannot be stored after
        // Submit is the editor's to report.
        (void)OpenExpenseInEditor(row);
    });
    connect(&m_view, &ExpenseListView::contextMenuRequested, this, &ListCommands::openContextMenu);
}

HRESULT ListCommands::OpenExpenseInEditor(int row)
{
    EditorContext context;
    PrepareEditorContext(context);
    if (row < 0 || static_cast<std::uint32_t>(row) >= m_list.count())
        return E_INVALIDARG;
    // This is the listed record itself, not a copy, so what the editor changes is what the list
    // shows; its id finds the row again after a sort.
    ExpenseRecord& record = *m_list.entry(static_cast<std::uint32_t>(row));
    bool resorted = false;
    const HRESULT hr = editListed(context, record, resorted);
    if (resorted) {
        m_model.reset();
        m_view.selectOnly(m_list.PositionOf(record.id));
    }
    // Repainting and signalling do not depend on hr: the record may have changed in memory even
    // when the editor reports a failure.
    m_view.viewport()->update();
    emit listChanged();
    return hr;
}

HRESULT ListCommands::editListed(EditorContext& context, ExpenseRecord& record, bool& resorted)
{
    // The copy must be taken before the editor runs. The later comparison covers the whole record,
    // so a change outside the sort keys leads to a sort as well.
    const ExpenseRecord before = record;
    const HRESULT hr = runEditor(context, record);
    // Submit may have changed the vendor, amount or date the list is sorted by. A record the
    // editor left alone is not sorted again, so rows of equal keys do not trade places; a
    // sort fails only for want of memory, and then every row stays where it was.
    resorted = std::memcmp(&before, &record, sizeof record) != 0 && SUCCEEDED(m_list.SortList());
    return hr;
}

void ListCommands::SetLastClickedListItem(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;
    TraceLine(RowTraceLine("ListViewManager::SetLastClickedListItem:  Selecting item (", row));
    m_manager.lastClickedRow = row;
}

HRESULT ListCommands::editExpense(EditorContext& context, ExpenseRecord& record)
{
    return EditExpense(context, record, m_window);
}

HRESULT ListCommands::runEditor(EditorContext& context, ExpenseRecord& record)
{
    // The context is a local of the calling command, so the link must be gone before that command
    // returns. It is cleared before editorClosed is emitted, so receivers of the signal find no
    // editor linked.
    m_manager.editorLink = &context;
    const HRESULT hr = editExpense(context, record);
    m_manager.editorLink = nullptr;
    emit editorClosed();
    return hr;
}

bool ListCommands::confirmSelection(const QList<int>& rows, const char16_t* nothingText, const char16_t* severalText)
{
    if (rows.isEmpty()) {
        ShowError(nothingText);
        return false;
    }
    // A single row passes without a question; the prompt appears for two or more.
    return rows.size() == 1
        || CurrentPrompt().askYesNo(QString::fromUtf16(severalText), QStringLiteral("Warning"), PromptIcon::Error);
}

void ListCommands::HideSelectedExpenses()
{
    const QList<int> rows = m_view.selectedRows();
    if (!confirmSelection(rows, kHideNothingSelectedText, kHideSeveralText))
        return;
    // The records first: every entry removed moves the rows below it.
    QList<ExpenseId> ids;
    bool failed = false;
    for (int row : rows) {
        if (static_cast<std::uint32_t>(row) >= m_list.count()) {
            // An invalid row ends the collecting, but the ids gathered before it are still hidden
            // below.
            ShowError(kProcessingFailedText);
            failed = true;
            break;
        }
        ids.append(m_list.entry(static_cast<std::uint32_t>(row))->id);
    }
    int hidden = 0;
    // Each id is looked up afresh. With rows 2 and 4 selected, removing row 2 moves the other
    // expense to row 3, where PositionOf finds it. Only list entries go; the collection keeps the
    // records.
    for (const ExpenseId& id : ids) {
        const int row = m_list.PositionOf(id);
        if (row < 0 || FAILED(m_list.RemoveListEntry(static_cast<std::uint32_t>(row))))
            break;
        ++hidden;
    }
    if (hidden == 0) {
        // When the loop above has already shown an error, a second message is left out.
        if (!failed)
            ShowError(kHideNothingHiddenText);
        return;
    }
    m_model.reset();
    selectAfterRemoval(rows.first());
    emit listChanged();
}

void ListCommands::OnItemDelete()
{
    const QList<int> rows = m_view.selectedRows();
    if (!confirmSelection(rows, kDeleteNothingSelectedText, kDeleteSeveralText))
        return;
    bool failed = false;
    int removed = 0;
    // The correction needs the rows in ascending order: 1, 3 and 4 are removed at 1, 2 and 2.
    for (int selected : rows) {
        // The rows above this one that went before moved it up by as many.
        const int row = selected - removed;
        TraceLine(RowTraceLine("OnItemDelete: deleting item (", row));
        if (static_cast<std::uint32_t>(row) >= m_list.count()) {
            ShowError(kProcessingFailedText);
            failed = true;
            break;
        }
        // A copy, because the id is still needed after the entry has gone, and DeleteExpense must
        // not be handed an id inside the record it frees.
        const ExpenseRecord copy = *m_list.entry(static_cast<std::uint32_t>(row));
        if (FAILED(m_list.RemoveListEntry(static_cast<std::uint32_t>(row)))) {
            ShowError(kDeleteFailedText);
            failed = true;
            break;
        }
        // Counted as soon as the row has left the list, so a failing DeleteExpense still leads to
        // the refresh, selection and signal below.
        ++removed;
        // The view lets go of the row before the collection frees its record.
        m_model.reset();
        if (FAILED(DeleteExpense(m_list.collection(), copy.id))) {
            ShowError(kDeleteFailedText);
            failed = true;
            break;
        }
    }
    if (removed == 0) {
        if (!failed)
            ShowError(kDeleteNothingDeletedText);
        return;
    }
    m_view.RefreshListView();
    selectAfterRemoval(rows.first());
    emit listChanged();
}

void ListCommands::openContextMenu(const QPoint& globalPos)
{
    m_contextMenu->popup(globalPos);
}

void ListCommands::selectAfterRemoval(int row)
{
    // Call this after the rows are gone. If rows 3 and 4 of five are removed, last is 2 and row 3
    // becomes 2; an emptied list passes -1 to selectOnly.
    const int last = m_model.rowCount() - 1;
    m_view.selectOnly(row < last ? row : last);
}

void ListCommands::ShowNewExpense()
{
    EditorContext context;
    PrepareEditorContext(context);
    ExpenseId id;
    QString path;
    ExpenseRecord stored = ZeroedRecord();
    ExpenseRecord* record = nullptr;
    ExpenseCollection& collection = m_list.collection();
    // Each step needs the one before it, and the first failure ends the chain. The new record is
    // read back from its file and copied into the collection; FindRecordById then yields the
    // collection's own copy, which the list can refer to after the local one is gone.
    if (FAILED(CreateExpenseRecord(id)) || FAILED(RecordPathFor(id, path)) || FAILED(ReadExpenseRecord(path, stored))
        || FAILED(collection.AppendRecordCopy(stored)) || FAILED(collection.FindRecordById(id, record))) {
        ShowError(kNewExpenseFailedText);
        return;
    }
    if (FAILED(m_list.AppendEntry(record))) {
        ShowError(kNewExpenseFailedText);
        return;
    }
    // The new expense is listed whatever the date filter says.
    const HRESULT sorted = m_list.SortList();
    // Reset before the editor opens, so the view behind it already knows the new row. When the
    // sort failed, the editor is not opened.
    m_model.reset();
    HRESULT edited = S_OK;
    bool resorted = false;
    if (SUCCEEDED(sorted))
        edited = editListed(context, *record, resorted);
    // An edited vendor, amount or date may have moved the row again since the first reset.
    if (resorted)
        m_model.reset();
    m_view.RefreshListView();
    const int row = m_list.PositionOf(id);
    m_view.selectOnly(row);
    emit listChanged();
    if (FAILED(sorted) || FAILED(edited) || row < 0)
        ShowError(kNewExpenseFailedText);
}

} // namespace fdx
