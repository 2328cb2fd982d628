#include "app/MainWindowSync.h"

#include "app/ExpenseListModel.h"
#include "app/ExpenseListView.h"
#include "app/ListCommands.h"
#include "app/MainToolbar.h"
#include "app/TotalButton.h"
#include "core/ExpenseList.h"
#include "entry/gui/ExpenseEditorDialog.h"
#include "platform/UserPrompt.h"
#include "sync/SyncCallbacks.h"
#include "sync/SyncContext.h"
#include "sync/SyncServiceLoader.h"

#include <QApplication>

namespace fdx {
namespace {

// A service is used only when it was built for this very version.
constexpr ProgramVersion kProgramVersion { FDX_VERSION_MAJOR, FDX_VERSION_MINOR, FDX_VERSION_PATCH, FDX_VERSION_TWEAK };

} // namespace

MainWindowSync::MainWindowSync(ExpenseList& list, ExpenseListModel& model, ExpenseListView& view, MainToolbar& toolbar,
    ListViewManager& manager, QWidget* window)
    : m_list(list)
    , m_model(model)
    , m_view(view)
    , m_toolbar(toolbar)
    , m_manager(manager)
    , m_window(window)
{
}

MainWindowSync::~MainWindowSync()
{
    close();
}

void MainWindowSync::start()
{
    FdxSyncContext* context = BuildSyncContext({ &m_list, &m_manager, m_window, &m_list.collection(), &m_view, &m_toolbar });
    OpenSyncCallbacks(m_list, *this, this);
    const FdxSyncLoop loop = LoadSyncService(kProgramVersion);
    if (loop == nullptr)
        return;
    if (FAILED(StartSyncLoop(loop, context)))
        CurrentPrompt().showMessage(QString::fromUtf16(kSyncThreadFailedText), QStringLiteral("Error"), PromptIcon::Error);
}

void MainWindowSync::close()
{
    CloseSyncCallbacks(*this);
}

HRESULT MainWindowSync::rebuildList()
{
    // The rows moved; the expenses the user had selected stay selected wherever they went.
    QList<ExpenseId> selected;
    for (int row : m_view.selectedRows()) {
        if (static_cast<std::uint32_t>(row) < m_list.count())
            selected.append(m_list.entry(static_cast<std::uint32_t>(row))->id);
    }
    const HRESULT rebuilt = m_list.RebuildList();
    // Even a failed rebuild may have changed the entries.
    m_model.reset();
    QList<int> rows;
    for (const ExpenseId& id : selected) {
        const int row = m_list.PositionOf(id);
        if (row >= 0)
            rows.append(row);
    }
    if (!rows.isEmpty())
        m_view.selectRows(rows, rows.first());
    repaintListAndToolbar();
    return rebuilt;
}

void MainWindowSync::repaintListAndToolbar()
{
    m_view.viewport()->update();
    m_toolbar.totalButton()->update();
}

ExpenseRecord* MainWindowSync::openEditorRecord() const
{
    return m_manager.editorLink != nullptr ? &m_manager.editorLink->record : nullptr;
}

void MainWindowSync::showRecognisedFieldsInEditor()
{
    if (m_manager.editorLink == nullptr)
        return;
    auto* editor = qobject_cast<ExpenseEditorDialog*>(m_manager.editorLink->dialog.data());
    // The working copy holds the details whatever the amount field shows; the user sees the
    // amount field as it was and may type it again.
    if (editor != nullptr)
        (void)editor->showRecognisedFields();
}

bool MainWindowSync::mustHoldServiceCalls() const
{
    if (m_view.penIsDown())
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return false;
    // The editor is the one modal window the service may change things under.
    return m_manager.editorLink == nullptr || modal != m_manager.editorLink->dialog.data();
}

} // namespace fdx
