#pragma once

#include "app/ExpenseListModel.h"

#include <QWidget>

#include <memory>

namespace fdx {

class DataFolderWatcher;
class ExpenseListView;
class ExportCommands;
class ListCommands;
class MainMenu;
class MainWindowSync;
class MainToolbar;
class SoftKeyBar;
class SortFilterCommands;

// The program's one window, "Fendrix Expense": the toolbar (Filter, total, Sort), the
// expense list and the two-key bar ("Quit", "Menu"). Every command is dispatched here.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the creation work: the list shown, the stored sort and filter applied.
    explicit MainWindow(ExpenseList& list, QWidget* parent = nullptr);
    // Writes the sort and filter back, unless closing the window already did.
    ~MainWindow() override;

    // A command of the menus, keys or toolbar by its number; unknown numbers do nothing.
    void runCommand(int command);

    MainToolbar* toolbar() const { return m_toolbar; }
    MainMenu* mainMenu() const { return m_menu; }
    SoftKeyBar* softKeys() const { return m_keys; }
    ExpenseListView* listView() const { return m_view; }
    const SortFilterCommands& sortFilter() const { return *m_sortFilter; }
    DataFolderWatcher* folderWatcher() const { return m_folderWatcher; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A change between phone and desktop size changes the rows of every list and menu.
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void showListChanges();
    // The first selected row's expense, before a command moves the rows.
    const ExpenseRecord* currentRecord() const;
    void showReorderedList(const ExpenseRecord* current);
    void openMenu();
    void writeBackCriteria();

    ExpenseList& m_list;
    ExpenseListModel m_model;
    MainToolbar* m_toolbar;
    ExpenseListView* m_view;
    SoftKeyBar* m_keys;
    MainMenu* m_menu;
    ListCommands* m_listCommands;
    DataFolderWatcher* m_folderWatcher;
    std::unique_ptr<SortFilterCommands> m_sortFilter;
    std::unique_ptr<ExportCommands> m_exports;
    bool m_criteriaWritten = false;
    // Last: the service's calls stop before anything they use goes.
    std::unique_ptr<MainWindowSync> m_sync;
};

} // namespace fdx
