#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/BackupCommands.h"
#include "app/DataFolderWatcher.h"
#include "app/ExpenseListView.h"
#include "app/ExportCommands.h"
#include "app/ListCommands.h"
#include "app/MainMenu.h"
#include "app/MainShortcuts.h"
#include "app/MainToolbar.h"
#include "app/MainWindowSync.h"
#include "app/MenuCommands.h"
#include "app/SortFilterCommands.h"
#include "app/StartGeometry.h"
#include "app/TotalButton.h"
#include "app/TouchRowStyle.h"
#include "core/ExpenseList.h"
#include "settings/gui/MainSettingsSheet.h"
#include "settings/gui/PdfReportSheet.h"
#include "settings/gui/SpreadsheetSheet.h"
#include "widgets/SoftKeyBar.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace fdx {

namespace {

// A phone held upright.
const QSize kStartSize(480, 800);
// Narrower than this the window is phone sized: its lists, menus and combo boxes, and those of
// every dialog over it, get rows a finger can hit.
constexpr int kPhoneWidthLimit = 600;

bool IsPhoneSized(QSize size)
{
    return size.width() < kPhoneWidthLimit;
}

} // namespace

MainWindow::MainWindow(ExpenseList& list, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_model(list)
    , m_toolbar(new MainToolbar(list, this))
    , m_view(new ExpenseListView(m_model, this))
    , m_keys(new SoftKeyBar(this))
    , m_menu(new MainMenu(this))
    , m_listCommands(new ListCommands(list, m_model, *m_view, this))
    , m_folderWatcher(new DataFolderWatcher(list, m_model, *m_view, m_listCommands->manager(), this))
    , m_sortFilter(std::make_unique<SortFilterCommands>(list))
    , m_exports(std::make_unique<ExportCommands>(list, this))
    , m_sync(std::make_unique<MainWindowSync>(list, m_model, *m_view, *m_toolbar, m_listCommands->manager(), this))
{
    UseTouchRows(IsPhoneSized(kStartSize));
    setWindowTitle(QStringLiteral("Fendrix Expense"));
    setObjectName(QStringLiteral("mainWindow"));
    m_view->setObjectName(QStringLiteral("expenseList"));
    m_view->setAccessibleName(tr("Expenses"));
    m_keys->setLeftKey(tr("Quit"), QStringLiteral("quitKey"));
    m_keys->leftKey()->setProperty(kCommandProperty, kCmdQuit);
    m_keys->setRightKey(tr("Menu"), QStringLiteral("menuKey"));
    m_keys->rightKey()->setProperty(kCommandProperty, kCmdMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_keys);

    connect(m_toolbar, &MainToolbar::commandTriggered, this, &MainWindow::runCommand);
    connect(m_menu, &MainMenu::commandTriggered, this, &MainWindow::runCommand);
    connect(m_keys, &SoftKeyBar::leftPressed, this, [this] { runCommand(kCmdQuit); });
    connect(m_keys, &SoftKeyBar::rightPressed, this, &MainWindow::openMenu);
    connect(m_listCommands, &ListCommands::listChanged, m_toolbar->totalButton(), qOverload<>(&QWidget::update));
    connect(m_listCommands, &ListCommands::editorClosed, m_folderWatcher, &DataFolderWatcher::editorClosed);
    connect(m_folderWatcher, &DataFolderWatcher::listChanged, m_toolbar->totalButton(), qOverload<>(&QWidget::update));
    AddMainShortcuts(*this);

    // The stored sort and filter first, so the list is shown once, in its final order.
    m_sortFilter->ApplyStoredCriteria();
    showListChanges();
    m_sync->start();
    resize(kStartSize);
    // Or as much of the phone as the screen's free area holds, frame included.
    new StartGeometry(this);
}

MainWindow::~MainWindow()
{
    m_sync->close();
    writeBackCriteria();
}

void MainWindow::writeBackCriteria()
{
    if (m_criteriaWritten)
        return;
    m_criteriaWritten = true;
    m_sortFilter->WriteBackCriteria();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The program is closing: a service's call that waits is let go, and later ones fail.
    m_sync->close();
    writeBackCriteria();
    event->accept();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    UseTouchRows(IsPhoneSized(event->size()));
    QWidget::resizeEvent(event);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_view->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

void MainWindow::showListChanges()
{
    m_model.reset();
    m_view->RefreshListView();
    m_toolbar->totalButton()->update();
}

const ExpenseRecord* MainWindow::currentRecord() const
{
    const QList<int> selected = m_view->selectedRows();
    if (selected.isEmpty() || static_cast<std::uint32_t>(selected.first()) >= m_list.count())
        return nullptr;
    return m_list.entry(static_cast<std::uint32_t>(selected.first()));
}

void MainWindow::showReorderedList(const ExpenseRecord* current)
{
    // The rows moved under the selection; the expense the user was on stays selected
    // wherever it went, or the first row when the filter left it out.
    showListChanges();
    const auto& entries = m_list.entries();
    const auto found = std::find(entries.begin(), entries.end(), current);
    if (current != nullptr && found != entries.end())
        m_view->selectOnly(static_cast<int>(found - entries.begin()));
}

void MainWindow::openMenu()
{
    // Above the key, right-aligned with it, as the soft-key menu rises from the bar.
    const QPushButton* key = m_keys->rightKey();
    const QSize size = m_menu->sizeHint();
    const QPoint topRight = key->mapToGlobal(QPoint(key->width(), 0));
    m_menu->popup(QPoint(topRight.x() - size.width(), topRight.y() - size.height()));
}

void MainWindow::runCommand(int command)
{
    const ExpenseRecord* current = currentRecord();
    if (m_sortFilter->RunCommand(command)) {
        showReorderedList(current);
        return;
    }
    switch (command) {
    case kCmdQuit:
        close();
        break;
    case kCmdAbout:
        ShowAboutDialog(this);
        break;
    case kCmdSettings:
        // The sheet tells the user when it cannot open; nothing else depends on it here.
        (void)ShowMainSettingsSheet(this, kCompanyPosition);
        break;
    case kCmdSaveBackup:
        if (m_exports->ConfirmLargeExport())
            SaveBackupCommand(this);
        break;
    case kCmdRestoreBackup:
        RestoreBackupCommand(m_list, this);
        // Even a failed restore may have reloaded the records the list shows.
        showListChanges();
        break;
    case kCmdPdfView:
        m_exports->ViewPdfReport();
        break;
    case kCmdPdfEmail:
        m_exports->EmailPdfReport();
        break;
    case kCmdPdfSettings:
        ShowPdfReportSheet(this);
        break;
    case kCmdSpreadsheetView:
        m_exports->ViewSpreadsheet();
        break;
    case kCmdSpreadsheetEmail:
        m_exports->EmailSpreadsheet();
        break;
    case kCmdSpreadsheetSettings:
        ShowSpreadsheetSheet(this);
        break;
    case kCmdChartByField1:
        m_exports->ViewChart(ChartKind::ByField1);
        break;
    case kCmdChartByField2:
        m_exports->ViewChart(ChartKind::ByField2);
        break;
    case kCmdChartByDate:
        m_exports->ViewChart(ChartKind::ByDate);
        break;
    case kCmdHideExpenses:
        m_listCommands->HideSelectedExpenses();
        break;
    case kCmdDeleteExpenses:
        m_listCommands->OnItemDelete();
        break;
    case kCmdNewExpense:
        m_listCommands->ShowNewExpense();
        break;
    case kCmdFilterButton:
        m_toolbar->showFilterMenu(m_sortFilter->filterPosition());
        break;
    case kCmdSortButton:
        m_toolbar->showSortMenu(m_sortFilter->sortPosition(), m_sortFilter->orderPosition());
        break;
    default:
        break;
    }
}

} // namespace fdx
