/*
 * Checks what a screen reader and a keyboard user get from the main window: roles, names,
 * selection and values read through QAccessible, and shortcuts pressed with QTest. A test adds its
 * records, calls open(), and only then asks for interfaces, since these are looked up from the
 * live window. Several tests keep one interface, change the window by a key, a command or a
 * progress step, and read it again, so they also prove that the answers follow the present state.
 */
#include "app/tests/MainWindowFixture.h"

#include "app/AccessibleFactory.h"
#include "app/ExpenseListView.h"
#include "app/ExportCommands.h"
#include "app/ExportProgressDialog.h"
#include "app/MainToolbar.h"
#include "app/TotalButton.h"

#include <QAccessible>
#include <QKeySequence>
#include <QProgressBar>
#include <QProgressDialog>

namespace fdx {
namespace {

class MainWindowAccessibility : public test::MainWindowTest {
protected:
    // The factory goes in before a test body can query a widget. Qt caches the interface it
    // creates for an object, so a widget asked too early would keep its stock one.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        InstallAccessibleFactory();
    }

    // Valid only after open(), because both helpers go through `window`. A null result means Qt
    // found no interface, hence the ASSERT_NE before each use.
    QAccessibleInterface* listInterface() { return QAccessible::queryAccessibleInterface(window->listView()); }
    QAccessibleInterface* totalInterface() { return QAccessible::queryAccessibleInterface(window->toolbar()->totalButton()); }
};

TEST_F(MainWindowAccessibility, EachRowSaysVendorAmountAndDateAndTheListItsRowsAndSelection)
{
    add(test::MakeRecord(1, QStringLiteral("Hotel Adlon"), 2026, 12, 23, 20, 29));
    add(test::MakeRecord(2, QString(), 2026, 1, 5, 927, 85));
    open();

    QAccessibleInterface* expenses = listInterface();
    ASSERT_NE(expenses, nullptr);
    EXPECT_EQ(expenses->role(), QAccessible::List);
    EXPECT_EQ(expenses->text(QAccessible::Name), QStringLiteral("Expenses"));
    ASSERT_NE(expenses->tableInterface(), nullptr);
    EXPECT_EQ(expenses->tableInterface()->rowCount(), 2);
    ASSERT_EQ(expenses->childCount(), 2);
    // The last two numbers of a record are dollars and cents: 20 and 29 are read as $20.29. Month
    // and day are padded to two digits, so 2026, 1, 5 becomes 01/05/2026, and the empty vendor is
    // spoken as "[T.B.D.]".
    const char* const spoken[] = { "Hotel Adlon, $20.29, 12/23/2026", "[T.B.D.], $927.85, 01/05/2026" };
    for (int row = 0; row < 2; ++row) {
        QAccessibleInterface* item = expenses->child(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(spoken[row]));
    }
    // Opening the window selects the first row without any key press; Down then moves the
    // selection instead of extending it, so one cell stays selected.
    EXPECT_TRUE(expenses->child(0)->state().selected);
    EXPECT_FALSE(expenses->child(1)->state().selected);

    QTest::keyClick(window->listView(), Qt::Key_Down);
    EXPECT_FALSE(expenses->child(0)->state().selected);
    EXPECT_TRUE(expenses->child(1)->state().selected);
    EXPECT_EQ(expenses->tableInterface()->selectedCellCount(), 1);
}

// That the change is announced is checked on the desktop's accessibility bus (the journeys):
// Qt sends no accessibility events without a screen reader listening.
TEST_F(MainWindowAccessibility, TheTotalIsANamedTextThatReadsTheListAsItIsNow)
{
    // The day is the fourth number, 22, which makes the first record today's and leaves the second
    // outside the filter.
    SetLocalNowForTesting(SystemTime { 2026, 12, 2, 22, 10, 0, 0, 0 });
    add(test::MakeRecord(1, QStringLiteral("Today"), 2026, 12, 22, 20, 29));
    add(test::MakeRecord(2, QStringLiteral("Last year"), 2025, 3, 1, 926, 85));
    open();
    TotalButton* total = window->toolbar()->totalButton();
    // Paints the total once with both records listed. A name taken from the last paint would still
    // say $947.14 (20.29 + 926.85) after the filter is changed below.
    total->grab();

    QAccessibleInterface* iface = totalInterface();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Total: $947.14"));

    trigger(kCmdFilterToday);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Total: $20.29")) << "read before the next paint, never stale";
}

TEST_F(MainWindowAccessibility, CommandsHaveTheDesktopsKeysShownInTheMenu)
{
    open();
    const struct {
        int command;
        const char* keys;
    } cases[] = {
        { kCmdNewExpense, "Ctrl+N" },
        { kCmdDeleteExpenses, "Del" },
        { kCmdPdfView, "Ctrl+P" },
    };
    for (const auto& c : cases) {
        QAction* item = window->mainMenu()->command(c.command);
        ASSERT_NE(item, nullptr) << c.command;
        // toString() gives the portable form by default, so the expected texts hold on every
        // desktop and in every language.
        EXPECT_EQ(item->shortcut().toString(), QString::fromLatin1(c.keys)) << c.command;
        EXPECT_TRUE(window->actions().contains(item)) << "the key works with the menu closed: " << c.command;
    }
}

TEST_F(MainWindowAccessibility, CtrlNOpensANewExpenseAndDeleteAsksForTheSelectedOnes)
{
    add(test::MakeRecord(1, QStringLiteral("Cafe"), 2026, 12, 22, 3, 0));
    add(test::MakeRecord(2, QStringLiteral("Taxi"), 2026, 12, 21, 9, 0));
    open();

    QString opened;
    // The first function opens the dialog and the second works inside it. The name is stored and
    // compared afterwards, once F1 has closed the editor.
    test::ClickIntoDialog([&] { QTest::keyClick(window->listView(), Qt::Key_N, Qt::ControlModifier); },
        [&](QWidget& dialog) {
            opened = dialog.objectName();
            // The editor's left soft key, "Cancel", from the keyboard too.
            QTest::keyClick(&dialog, Qt::Key_F1);
        });
    EXPECT_EQ(opened, QStringLiteral("expenseEditor"));
    // The offscreen platform gives the window back its activation only when asked.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Two selected rows are needed for this wording, which speaks of more than one expense.
    window->listView()->selectRows({ 0, 1 }, 0);
    QTest::keyClick(window->listView(), Qt::Key_Delete);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().first().text, QStringLiteral("More than one expense selected.  Delete all selected expenses?"));
}

TEST_F(MainWindowAccessibility, CtrlQQuits)
{
    open();
    QTest::keyClick(window->listView(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowAccessibility, TheProgressOfALongExportReadsAsADialogWithItsValue)
{
    open();
    ExportProgressDialog progress(window.get(), QStringLiteral("Writing the report"));
    // One step more than kLargeExportCount makes the export long enough for a dialog; the null
    // check below depends on it.
    progress.advance(1, kLargeExportCount + 1);
    ASSERT_NE(progress.dialog(), nullptr);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(progress.dialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Fendrix Expense"));

    auto* bar = progress.dialog()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* value = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(QAccessible::Name), QStringLiteral("Writing the report"));
    ASSERT_NE(value->valueInterface(), nullptr);
    EXPECT_EQ(value->valueInterface()->maximumValue().toInt(), int(kLargeExportCount + 1));
    // The same value interface is read after the step, so it must take its number from the bar at
    // the time of the call.
    progress.advance(40, kLargeExportCount + 1);
    EXPECT_EQ(value->valueInterface()->currentValue().toInt(), 40);
}

} // namespace
} // namespace fdx
