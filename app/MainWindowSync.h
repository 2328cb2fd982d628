#pragma once

#include "sync/SyncWindow.h"

#include <QObject>

class QWidget;

namespace fdx {

class ExpenseList;
class ExpenseListModel;
class ExpenseListView;
class MainToolbar;
struct ListViewManager;

// The main window's side of the recognition service: it hands the service the window's
// objects, starts it when there is one, and shows what the service changes. Calls from the
// service's thread are carried out on the GUI thread; they wait while a question or progress
// box of the user's own command is up or the pen is down on the list, and fail once the
// window closes.
class MainWindowSync final : public QObject, public SyncWindow {
    Q_OBJECT
public:
    MainWindowSync(ExpenseList& list, ExpenseListModel& model, ExpenseListView& view, MainToolbar& toolbar,
        ListViewManager& manager, QWidget* window);
    ~MainWindowSync() override;

    // Loads the service and starts its thread; "Unable to sync expenses" when it cannot run.
    void start();
    // No call of the service reaches the window from here on.
    void close();

    [[nodiscard]] HRESULT rebuildList() override;
    void repaintListAndToolbar() override;
    ExpenseRecord* openEditorRecord() const override;
    void showRecognisedFieldsInEditor() override;
    bool mustHoldServiceCalls() const override;

private:
    ExpenseList& m_list;
    ExpenseListModel& m_model;
    ExpenseListView& m_view;
    MainToolbar& m_toolbar;
    ListViewManager& m_manager;
    QWidget* m_window;
};

} // namespace fdx
