#include "app/DataFolderWatcher.h"

#include "app/ExpenseListModel.h"
#include "app/ExpenseListView.h"
#include "app/ListCommands.h"
#include "core/AppPaths.h"
#include "core/ExpenseList.h"
#include "core/RecordFolderScan.h"
#include "entry/gui/ExpenseEditor.h"
#include "platform/ProgramFolders.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace fdx {

namespace {

// The program folder, whose listing changes when the data folder is made or removed, and the
// data folder itself.
QStringList WatchedFolders()
{
    QString program;
    QString data;
    if (FAILED(GetProgramFolder(program)) || FAILED(GetAppFolderPattern(AppFolderKind::Data, false, data)))
        return {};
    return { QDir::cleanPath(program), QDir::cleanPath(data) };
}

// The expenses selected in the view, by id, so that they stay selected wherever the rows go.
struct ListSelection {
    QList<ExpenseId> selected;
    std::optional<ExpenseId> current;
    int firstRow = -1;
};

ListSelection RememberSelection(const ExpenseList& list, const ExpenseListView& view)
{
    ListSelection selection;
    const QList<int> rows = view.selectedRows();
    for (const int row : rows)
        selection.selected.append(list.entry(static_cast<std::uint32_t>(row))->id);
    selection.firstRow = rows.isEmpty() ? -1 : rows.first();
    const QModelIndex current = view.currentIndex();
    if (current.isValid() && static_cast<std::uint32_t>(current.row()) < list.count())
        selection.current = list.entry(static_cast<std::uint32_t>(current.row()))->id;
    return selection;
}

// When every selected expense has gone, the row that took the first one's place is selected,
// as after a deletion.
void RestoreSelection(const ExpenseList& list, ExpenseListView& view, const ListSelection& selection)
{
    QList<int> rows;
    for (const ExpenseId& id : selection.selected) {
        const int row = list.PositionOf(id);
        if (row >= 0)
            rows.append(row);
    }
    const int current = selection.current ? list.PositionOf(*selection.current) : -1;
    if (!rows.isEmpty())
        view.selectRows(rows, current >= 0 ? current : rows.first());
    else if (selection.firstRow >= 0)
        view.selectOnly(std::min(selection.firstRow, static_cast<int>(list.count()) - 1));
}

} // namespace

DataFolderWatcher::DataFolderWatcher(
    ExpenseList& list, ExpenseListModel& model, ExpenseListView& view, const ListViewManager& manager, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_model(model)
    , m_view(view)
    , m_manager(manager)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &DataFolderWatcher::settled);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DataFolderWatcher::folderChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DataFolderWatcher::folderChanged);

    // A folder that is not there cannot be watched; the program's own first record would make
    // it, unseen. Both stand for the installation folder, which always exists.
    const QStringList folders = WatchedFolders();
    if (FAILED(EnsureProgramBaseFolder()) || folders.size() != 2 || FAILED(CreateFolderOneLevel(folders[1])))
        std::fprintf(
            stderr, "fendrix-expense: the data folder cannot be made, so changes other programs make there are not seen\n");
    watchFolderAndFiles();
    // Whatever changed while the expenses were being loaded.
    m_settle.start();
}

void DataFolderWatcher::editorClosed()
{
    if (m_leftAlone)
        folderChanged();
}

void DataFolderWatcher::folderChanged()
{
    // Not restarted by later changes, so that a folder that keeps changing is still taken up.
    if (!m_settle.isActive())
        m_settle.start();
}

void DataFolderWatcher::settled()
{
    if (mustWait()) {
        m_settle.start();
        return;
    }
    rescan();
}

bool DataFolderWatcher::mustWait() const
{
    if (m_view.penIsDown())
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return false;
    const EditorContext* editor = m_manager.editorLink;
    return editor == nullptr || modal != editor->dialog.data();
}

void DataFolderWatcher::rescan()
{
    const ListSelection selection = RememberSelection(m_list, m_view);
    const EditorContext* editor = m_manager.editorLink;
    RescanResult result;
    const HRESULT hr = RescanRecordFiles(m_list, editor != nullptr ? &editor->record.id : nullptr, result);
    // Said once, not at every change of a folder that stays unreadable.
    if (FAILED(hr) && hr != m_lastFailure)
        std::fprintf(stderr, "fendrix-expense: the data folder could not be read again (0x%08X); the list stays as it was\n",
            static_cast<unsigned>(hr));
    m_lastFailure = hr;
    m_leftAlone = result.leftAlone;
    watchFolderAndFiles();
    if (result.listChanged) {
        m_model.reset();
        RestoreSelection(m_list, m_view, selection);
        emit listChanged();
    }
    emit rescanned();
}

void DataFolderWatcher::watchFolderAndFiles()
{
    const QStringList watchedFiles = m_watcher.files();
    const QStringList watchedFolders = m_watcher.directories();
    const QSet<QString> files(watchedFiles.cbegin(), watchedFiles.cend());
    QStringList added;
    // A file put in place by a rename, or one removed, has left the watch: the new one joins it.
    const auto& known = m_list.collection().recordFiles();
    for (auto file = known.cbegin(); file != known.cend(); ++file) {
        if (!files.contains(file.key()))
            added.append(file.key());
    }
    for (const QString& folder : WatchedFolders()) {
        if (!watchedFolders.contains(folder) && QDir(folder).exists())
            added.append(folder);
    }
    // A file past the system's limit of watches is still seen when it is replaced or removed,
    // which changes the folder; only a rewrite in place would wait for the next change there.
    if (!added.isEmpty())
        (void)m_watcher.addPaths(added);
    QStringList gone;
    for (const QString& file : watchedFiles) {
        if (!known.contains(file))
            gone.append(file);
    }
    if (!gone.isEmpty())
        (void)m_watcher.removePaths(gone);
}

} // namespace fdx
