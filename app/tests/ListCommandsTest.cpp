/*
 * Checks the commands behind the expense list: opening, hiding, deleting and adding. They run on
 * the shared list view fixture with a fixed date, a prompt that records messages and gives queued
 * answers, and an editor replaced by one that only notes its call. Each command is followed
 * through the layers it may touch: list, collection, files on disk, sync flags, selection and the
 * listChanged signal. Hiding changes only the list, while deleting also reaches the collection,
 * the file and the flag. Answers have to be queued before the command that asks for them.
 */
#include "app/ListCommands.h"

#include "app/tests/ExpenseListViewFixture.h"
#include "core/ExpenseStore.h"
#include "entry/gui/ExpenseEditor.h"
#include "platform/Guid.h"
#include "platform/SystemTime.h"
#include "settings/SyncFlags.h"
#include "settings/tests/SettingsTestSupport.h"
#include "tests/fixtures/RecordingPrompt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <optional>

namespace fdx {
namespace {

// Stands in for the modal editor: remembers what it was given and whether the manager linked
// it to the list while it ran, and ends as the test says.
class EditorStandIn : public ListCommands {
public:
    using ListCommands::ListCommands;

    // The pointer shows which record was opened, and the copy keeps its contents as they were when
    // the editor started.
    struct Call {
        ExpenseRecord* record;
        bool linked;
        ExpenseRecord seen;
    };

    QList<Call> calls;
    HRESULT result = 0;

protected:
    HRESULT editExpense(EditorContext& context, ExpenseRecord& record) override
    {
        // The link has to be looked at here, because it is null again once the command returns.
        calls.append({ &record, manager().editorLink == &context, record });
        return result;
    }
};

// A Friday, December 25: the third number is the day of the week and the fourth the day. It is
// later than every date in the fixture, so a new expense leads a list sorted newest first.
constexpr SystemTime kToday { 2026, 12, 5, 25, 9, 30, 0, 0 };

class ListCommandsTest : public test::ExpenseListViewFixture {
protected:
    void SetUp() override
    {
        SetLocalNowForTesting(kToday);
        ExpenseListViewFixture::SetUp();
        // Made after the base SetUp because the commands need the view that it creates.
        m_commands = std::make_unique<EditorStandIn>(m_list, m_model, *m_view, &m_window);
        m_changed.emplace(m_commands.get(), &ListCommands::listChanged);
    }

    void TearDown() override
    {
        // The commands go first, while the list, model and view they refer to still exist. The
        // fixed time is then dropped so it does not carry over into other tests.
        m_commands.reset();
        SetLocalNowForTesting(std::nullopt);
        ExpenseListViewFixture::TearDown();
    }

    // The expense made for row r of the original list.
    static ExpenseId IdOfRow(int row) { return test::IdNumber(static_cast<std::uint32_t>(row + 1)); }

    static bool FileExists(const ExpenseId& id)
    {
        QString path;
        // An id for which no path can be made counts as having no file.
        return SUCCEEDED(RecordPathFor(id, path)) && QFile::exists(path);
    }

    // A flag counts as set when a value is stored under the id, whatever that value is.
    static bool Flagged(const ExpenseId& id) { return test::Stored(GuidToRegistryForm(id), u"Sync").has_value(); }

    void expectOnlyMessage(const char16_t* text, const char* title = "Error", bool question = false) const
    {
        // A failed assertion leaves only this helper, not the calling test, but it keeps the lines
        // below from indexing an empty list.
        ASSERT_EQ(m_prompt.shown().size(), 1);
        EXPECT_EQ(m_prompt.shown()[0].text, QString::fromUtf16(text));
        EXPECT_EQ(m_prompt.shown()[0].title, QString::fromLatin1(title));
        EXPECT_EQ(m_prompt.shown()[0].icon, PromptIcon::Error);
        EXPECT_EQ(m_prompt.shown()[0].question, question);
    }

    // Null until the menu has been created, which the waiting test allows for.
    QMenu* contextMenu() const { return m_window.findChild<QMenu*>(QStringLiteral("listContextMenu")); }

    test::RecordingPrompt m_prompt;
    std::unique_ptr<EditorStandIn> m_commands;
    std::optional<QSignalSpy> m_changed;
};

const QStringList kAllVendors { "V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7" };

TEST_F(ListCommandsTest, OpeningARowRunsTheEditorLinkedToTheList)
{
    // Differs from the default 0, so the next check shows that the editor's result is passed on to
    // the caller.
    m_commands->result = 1;
    EXPECT_EQ(m_commands->OpenExpenseInEditor(2), 1);
    ASSERT_EQ(m_commands->calls.size(), 1);
    EXPECT_EQ(m_commands->calls[0].record, m_list.entry(2));
    EXPECT_TRUE(m_commands->calls[0].linked);
    EXPECT_EQ(m_commands->manager().editorLink, nullptr);
    EXPECT_EQ(m_changed->count(), 1);

    // One below the first row and one past the last; both must be refused before the editor is
    // called.
    for (int row : { -1, kRows })
        EXPECT_EQ(m_commands->OpenExpenseInEditor(row), E_INVALIDARG) << row;
    EXPECT_EQ(m_commands->calls.size(), 1);
}

TEST_F(ListCommandsTest, ATapOpensItsRowAndIsRememberedAsTheLastClicked)
{
    // No command is called here: the tap has to reach the commands through the view's own signal.
    press(3);
    release(3);
    ASSERT_EQ(m_commands->calls.size(), 1);
    EXPECT_EQ(RecordText(m_commands->calls[0].seen.vendor), "V3");
    EXPECT_EQ(m_commands->manager().lastClickedRow, 3);
}

TEST_F(ListCommandsTest, AHoldOpensTheRowMenuWhoseHideCommandHidesTheRow)
{
    press(1);
    // Waits for the menu to be visible and not only created, since it opens after the hold time.
    ASSERT_TRUE(QTest::qWaitFor([this] { return contextMenu() && contextMenu()->isVisible(); }, 5000));
    QMenu* menu = contextMenu();
    EXPECT_EQ(menu->title(), "ListView Context Menu");
    auto* remove = menu->findChild<QAction*>(QStringLiteral("actionDeleteExpense"));
    auto* hide = menu->findChild<QAction*>(QStringLiteral("actionHideExpense"));
    ASSERT_TRUE(remove && hide);
    EXPECT_EQ(remove->text(), "Delete Expense");
    EXPECT_EQ(hide->text(), "Hide Expense");
    release(1);
    // Triggered in code instead of clicked, so the test does not depend on where the menu appears.
    // A single row is hidden without a question.
    hide->trigger();
    menu->close();
    EXPECT_EQ(listedVendors(), (QStringList { "V0", "V2", "V3", "V4", "V5", "V6", "V7" }));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(ListCommandsTest, CommandsOnNoSelectionSayWhatIsMissing)
{
    struct Case {
        void (ListCommands::*command)();
        const char16_t* text;
    };
    // Both commands are called through member pointers, so one body checks that each shows its own
    // text and changes nothing.
    for (const Case& c : { Case { &ListCommands::HideSelectedExpenses, kHideNothingSelectedText },
             Case { &ListCommands::OnItemDelete, kDeleteNothingSelectedText } }) {
        // A prompt of its own for each case, so its record starts empty and a count of 1 means
        // this command.
        test::RecordingPrompt prompt;
        m_view->selectionModel()->clearSelection();
        (m_commands.get()->*c.command)();
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(prompt.shown()[0].title, "Error");
    }
    EXPECT_EQ(listedVendors(), kAllVendors);
    EXPECT_EQ(m_collection.count(), static_cast<std::uint32_t>(kRows));
    EXPECT_EQ(m_changed->count(), 0);
}

TEST_F(ListCommandsTest, HidingTheLastRowSelectsTheNewLastAndARebuildBringsItBack)
{
    m_view->selectOnly(kRows - 1);
    m_commands->HideSelectedExpenses();
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_EQ(listedVendors(), kAllVendors.mid(0, kRows - 1));
    // Row 7 is gone, so no row can take its place and the selection falls back to the new last
    // row, 6.
    EXPECT_EQ(m_view->selectedRows(), QList<int> { kRows - 2 });
    EXPECT_EQ(m_view->currentRow(), kRows - 2);
    EXPECT_EQ(m_changed->count(), 1);
    EXPECT_EQ(m_collection.count(), static_cast<std::uint32_t>(kRows));
    // Record and file both survive hiding, which is why rebuilding the list can bring the row
    // back.
    EXPECT_TRUE(FileExists(IdOfRow(kRows - 1)));

    ASSERT_EQ(m_list.RebuildList(), S_OK);
    // Reads the list directly and not the model, so no model reset is needed for this check.
    EXPECT_EQ(listedVendors(), kAllVendors);
}

TEST_F(ListCommandsTest, HidingSeveralRowsAsksOnceAndNoKeepsThem)
{
    struct Case {
        bool yes;
        QStringList listed;
        QList<int> selected;
    };
    // The refusal comes first because it leaves the list whole for the second case. After the yes,
    // rows 2 to 4 are gone, V5 has moved up to row 2, and that row is selected.
    for (const Case& c : { Case { false, kAllVendors, { 2, 3, 4 } }, Case { true, { "V0", "V1", "V5", "V6", "V7" }, { 2 } } }) {
        test::RecordingPrompt prompt;
        prompt.queueAnswer(c.yes);
        dragSelect(2, 4);
        m_commands->HideSelectedExpenses();
        ASSERT_EQ(prompt.shown().size(), 1) << c.yes;
        EXPECT_EQ(prompt.shown()[0].text, QString::fromUtf16(kHideSeveralText));
        EXPECT_EQ(prompt.shown()[0].title, "Warning");
        EXPECT_TRUE(prompt.shown()[0].question);
        EXPECT_EQ(listedVendors(), c.listed) << c.yes;
        EXPECT_EQ(m_view->selectedRows(), c.selected) << c.yes;
    }
    EXPECT_EQ(m_collection.count(), static_cast<std::uint32_t>(kRows));
}

TEST_F(ListCommandsTest, DeletingThreeRowsAsksOnceAndRemovesTheirFilesAndFlags)
{
    for (int row = 1; row <= 3; ++row)
        ASSERT_EQ(SetSyncFlag(IdOfRow(row)), S_OK);
    // Row 5 is flagged but not deleted, so its flag shows that only the flags of deleted expenses
    // are cleared.
    ASSERT_EQ(SetSyncFlag(IdOfRow(5)), S_OK);
    m_prompt.queueAnswer(true);
    dragSelect(1, 3);
    m_commands->OnItemDelete();
    expectOnlyMessage(kDeleteSeveralText, "Warning", true);
    EXPECT_EQ(listedVendors(), (QStringList { "V0", "V4", "V5", "V6", "V7" }));
    EXPECT_EQ(m_collection.count(), static_cast<std::uint32_t>(kRows - 3));
    // Goes by the original row numbers, because the ids and files keep them while the list has
    // closed up.
    for (int row = 0; row < kRows; ++row) {
        const bool gone = row >= 1 && row <= 3;
        EXPECT_EQ(FileExists(IdOfRow(row)), !gone) << row;
        EXPECT_EQ(Flagged(IdOfRow(row)), row == 5) << row;
    }
    // The three rows began at row 1, so V4 now stands there and is selected.
    EXPECT_EQ(m_view->selectedRows(), QList<int> { 1 });
    EXPECT_EQ(m_view->currentRow(), 1);
    // Three deletions count as one change.
    EXPECT_EQ(m_changed->count(), 1);
}

TEST_F(ListCommandsTest, AnsweringNoToDeletingSeveralRowsLeavesEverything)
{
    // A flag to lose, so the test can see that a refused delete does not clear it either.
    ASSERT_EQ(SetSyncFlag(IdOfRow(2)), S_OK);
    m_prompt.queueAnswer(false);
    dragSelect(1, 3);
    m_commands->OnItemDelete();
    expectOnlyMessage(kDeleteSeveralText, "Warning", true);
    EXPECT_EQ(listedVendors(), kAllVendors);
    EXPECT_EQ(m_collection.count(), static_cast<std::uint32_t>(kRows));
    for (int row = 0; row < kRows; ++row)
        EXPECT_TRUE(FileExists(IdOfRow(row))) << row;
    EXPECT_TRUE(Flagged(IdOfRow(2)));
    EXPECT_EQ(m_view->selectedRows(), (QList<int> { 1, 2, 3 }));
    EXPECT_EQ(m_changed->count(), 0);
}

TEST_F(ListCommandsTest, AfterDeletingOneRowTheRowThatTookItsPlaceIsSelected)
{
    struct Step {
        int row;
        int selected;
        const char* selectedVendor;
    };
    // Each step works on what the last one left. Deleting row 6 of eight removes V6 and brings V7
    // to row 6. Deleting row 6 again removes V7, the last of seven, so row 5 is selected. Deleting
    // row 0 then brings V1 to the top.
    const Step steps[] = {
        { 6, 6, "V7" }, // the last row moved up into its place
        { 6, 5, "V5" }, // the last row went: the new last one
        { 0, 0, "V1" },
    };
    for (const Step& s : steps) {
        // Read before the delete, since afterwards this row holds another expense or none.
        const ExpenseId id = m_list.entry(static_cast<std::uint32_t>(s.row))->id;
        m_view->selectOnly(s.row);
        m_commands->OnItemDelete();
        EXPECT_FALSE(FileExists(id)) << s.row;
        EXPECT_EQ(m_view->selectedRows(), QList<int> { s.selected }) << s.row;
        EXPECT_EQ(m_view->currentRow(), s.selected) << s.row;
        EXPECT_EQ(vendorAt(s.selected), s.selectedVendor) << s.row;
    }
    EXPECT_EQ(listedVendors(), (QStringList { "V1", "V2", "V3", "V4", "V5" }));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(ListCommandsTest, RemovingEveryRowLeavesAnEmptyListWithNothingSelected)
{
    // Hiding runs first because the records stay in the collection, so the rebuild can list all
    // eight again for deleting. The other order would leave nothing to hide.
    for (void (ListCommands::*command)() : { &ListCommands::HideSelectedExpenses, &ListCommands::OnItemDelete }) {
        ASSERT_EQ(m_list.RebuildList(), S_OK);
        m_model.reset();
        m_view->RefreshListView();
        m_prompt.queueAnswer(true);
        // The refresh selected row 0 and set the anchor there, so Shift and End covers the whole
        // list.
        QTest::keyClick(m_view, Qt::Key_End, Qt::ShiftModifier);
        ASSERT_EQ(m_view->selectedRows().size(), kRows);
        (m_commands.get()->*command)();
        EXPECT_EQ(m_list.count(), 0u);
        EXPECT_TRUE(m_view->selectedRows().isEmpty());
        EXPECT_EQ(m_view->currentRow(), -1);
    }
    EXPECT_EQ(m_collection.count(), 0u);
}

TEST_F(ListCommandsTest, ACancelledNewExpenseStaysListedOnDiskAndSelected)
{
    struct Case {
        SortCriterion sort;
        int row;
    };
    // Newest first it leads the list; by amount it follows every other one, the first new one included.
    for (const Case& c : { Case { kSortByDate, 0 }, Case { kSortByAmount, kRows + 1 } }) {
        m_list.sortCriterion = c.sort;
        ASSERT_EQ(m_list.RebuildList(), S_OK);
        m_model.reset();
        m_commands->calls.clear();
        m_commands->ShowNewExpense();

        EXPECT_TRUE(m_prompt.shown().isEmpty());
        ASSERT_EQ(m_commands->calls.size(), 1);
        EXPECT_TRUE(m_commands->calls[0].linked);
        EXPECT_EQ(m_commands->manager().editorLink, nullptr);
        // Later lines use this row as an index into the list, so the test stops here if the
        // selection is elsewhere.
        ASSERT_EQ(m_view->selectedRows(), QList<int> { c.row }) << c.sort;
        EXPECT_EQ(m_view->currentRow(), c.row);
        ExpenseRecord* added = m_list.entry(static_cast<std::uint32_t>(c.row));
        EXPECT_EQ(m_commands->calls[0].record, added);
        EXPECT_EQ(RecordText(added->vendor), QString::fromUtf16(kNewRecordVendor));
        EXPECT_EQ(added->date.year, 2026);
        EXPECT_EQ(added->date.month, 12);
        EXPECT_EQ(added->date.day, 25);
        EXPECT_EQ(added->amountWhole, 0);
        EXPECT_EQ(added->amountHundredths, 0);
        EXPECT_EQ(m_model.index(c.row).data(ExpenseListModel::AmountTextRole).toString(), "$0.00");

        QString path;
        ASSERT_EQ(RecordPathFor(added->id, path), S_OK);
        ExpenseRecord onDisk = ZeroedRecord();
        // Read back from the file, which shows that the expense was written and not only added in
        // memory.
        ASSERT_EQ(ReadExpenseRecord(path, onDisk), S_OK);
        EXPECT_EQ(RecordText(onDisk.vendor), QString::fromUtf16(kNewRecordVendor));
        EXPECT_EQ(onDisk.date.day, 25);
        // Keeps the next case's new expense from tying with this one in either order.
        added->amountWhole = 100;
        // Only the record in memory changes; the new values affect the order at the next rebuild.
        added->date.day = 1;
    }
    EXPECT_EQ(m_collection.count(), static_cast<std::uint32_t>(kRows + 2));
    EXPECT_EQ(m_changed->count(), 2);
}

TEST_F(ListCommandsTest, ANewExpenseThatCannotBeWrittenSaysSoAndChangesNothing)
{
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    // A plain file where the folder should be makes every write fail, even for a user whom folder
    // permissions would not stop.
    test::WriteFileBytes(dataFolder(), "not a folder");
    m_commands->ShowNewExpense();
    expectOnlyMessage(kNewExpenseFailedText);
    // The write comes before the editor, so a failure must end the command before anything is
    // opened or listed.
    EXPECT_TRUE(m_commands->calls.isEmpty());
    EXPECT_EQ(listedVendors(), kAllVendors);
    EXPECT_EQ(m_collection.count(), static_cast<std::uint32_t>(kRows));
}

} // namespace
} // namespace fdx
