#pragma once

#include "platform/HResult.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace fdx {

class ExpenseList;
class ExpenseListModel;
class ExpenseListView;
struct ListViewManager;

// Keeps the window in step with the data folder, which a file-sync tool or fendrix-cli may
// change while the program runs. The folder and every record file are watched; a burst of
// changes is taken up by one rescan (RescanRecordFiles) once it has settled, and the list is
// shown anew only when the rescan changed it, with the same expenses selected.
//
// The window's commands keep rows and records across their questions and progress dialogs, so
// while any modal window other than the editor is open, or the pen is down on the list, the
// rescan waits. While the editor is open the rescan runs, but leaves the edited expense alone;
// its file is taken up once the editor has closed.
class DataFolderWatcher : public QObject {
    Q_OBJECT
public:
    // The first change of a burst is taken up this long after it came.
    static constexpr int kSettleMilliseconds = 300;

    DataFolderWatcher(ExpenseList& list, ExpenseListModel& model, ExpenseListView& view, const ListViewManager& manager,
        QObject* parent = nullptr);

    // The editor has closed: a change to its expense that waited is taken up now.
    void editorClosed();

    // A change has come that no rescan has taken up yet.
    bool pending() const { return m_settle.isActive(); }

signals:
    // The listed expenses or their amounts changed: the total must be drawn again.
    void listChanged();
    // A rescan has run, whether or not it changed anything.
    void rescanned();

private:
    void folderChanged();
    void settled();
    bool mustWait() const;
    void rescan();
    void watchFolderAndFiles();

    ExpenseList& m_list;
    ExpenseListModel& m_model;
    ExpenseListView& m_view;
    const ListViewManager& m_manager;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    bool m_leftAlone = false;
    HRESULT m_lastFailure = S_OK;
};

} // namespace fdx
