/*
 * Drives the main window with simulated clicks and triggered commands, then compares the expense
 * list, the widgets and the stored settings with expected values. The window tests share one flow:
 * records go into the fixture's collection and settings into the store, open() builds the list and
 * the window over it, and the test then acts and looks. That order matters because the stored sort
 * and filter are applied as the window starts. The collection holds the expenses, while the list
 * is the sorted and filtered selection the window shows, so an expense can leave the list and
 * still exist. The sizing rules for the window and for touch rows are checked without a window, by
 * calling their functions with plain numbers.
 */
#include "app/tests/MainWindowFixture.h"

#include "app/ExpenseListView.h"
#include "app/ListCommands.h"
#include "app/MainMenu.h"
#include "app/MainToolbar.h"
#include "app/SortFilterCommands.h"
#include "app/StartGeometry.h"
#include "app/TotalButton.h"
#include "app/TouchRowStyle.h"
#include "platform/SystemTime.h"
#include "settings/SettingsStore.h"
#include "tests/fixtures/CountPixels.h"
#include "widgets/SoftKeyBar.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <limits>

namespace fdx {
namespace {

using test::CountPixels;
using test::MakeRecord;
using test::TypeAmountOnTheKeypad;
using test::TypeVendor;

// Adds nothing to the fixture. It gives these tests their suite name, and the unnamed namespace
// keeps the class local to this file.
class MainWindowCommands : public test::MainWindowTest { };

// Opens the menu of a toolbar button and closes it again, leaving its marks set.
void OpenAndClose(MainWindow& window, int button, QMenu* menu)
{
    // The click has to return with the menu still open, because the next line checks its
    // visibility without waiting.
    QTest::mouseClick(FindCommand<QToolButton>(&window, button), Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    // An open popup would take the next simulated click for itself, so the menu is hidden before
    // the test goes on. Hiding leaves the check marks alone, and callers read them from the
    // actions afterwards.
    menu->hide();
}

TEST_F(MainWindowCommands, StartsPhoneSizedWithTheToolbarListAndKeys)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fendrix Expense"));
    // Upper bounds rather than exact sizes, since a small screen may leave the window less than
    // 480 by 800.
    EXPECT_LE(window->width(), 480);
    EXPECT_LE(window->height(), 800);
    EXPECT_EQ(window->findChild<QToolButton*>(QStringLiteral("filterButton"))->text(), QStringLiteral("Filter"));
    EXPECT_EQ(window->findChild<QToolButton*>(QStringLiteral("sortButton"))->text(), QStringLiteral("Sort"));
    EXPECT_EQ(window->softKeys()->leftKey()->text(), QStringLiteral("Quit"));
    EXPECT_EQ(window->softKeys()->rightKey()->text(), QStringLiteral("Menu"));
    // Toolbar above the list, the keys below it, the total between Filter and Sort.
    EXPECT_LT(window->toolbar()->geometry().bottom(), window->listView()->geometry().top() + 1);
    // QRect::bottom() is the last pixel row inside the rectangle, so a list that ends directly
    // above the keys passes: with its last row at 699 the keys may start at 700.
    EXPECT_LT(window->listView()->geometry().bottom(), window->softKeys()->geometry().top());
    const QRect filter = window->findChild<QToolButton*>(QStringLiteral("filterButton"))->geometry();
    const QRect total = window->toolbar()->totalButton()->geometry();
    const QRect sort = window->findChild<QToolButton*>(QStringLiteral("sortButton"))->geometry();
    EXPECT_EQ(filter.left(), window->toolbar()->contentsRect().left());
    // QRect::right() is the last column inside the button, so the neighbour starts one further on.
    // A filter button at 0 with width 100 has right() 99, and the total must start at 100.
    // Together with the two edge checks this shows that the three fill the toolbar's width without
    // gaps or overlap.
    EXPECT_EQ(total.left(), filter.right() + 1);
    EXPECT_EQ(sort.left(), total.right() + 1);
    EXPECT_EQ(sort.right(), window->toolbar()->contentsRect().right());
}

// The test screen is 800 pixels high, less than a phone-sized window with its frame.
TEST_F(MainWindowCommands, TheStartingSizeFitsTheScreensFreeAreaWithTheFrame)
{
    open();
    // The frame has to be known before it is measured, so the test waits until the window is on
    // the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect available = window->screen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, height() does not. Their difference is
    // what the frame costs: with an 800-pixel area and 30 pixels of frame the window may be 770
    // high.
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << frame.width() << "x" << frame.height() << "+" << frame.x() << "+" << frame.y();
    EXPECT_EQ(window->width(), 480);
    // As tall as the area allows, up to the phone's 800.
    EXPECT_EQ(window->height(), std::min(800, available.height() - (frame.height() - window->height())));
}

TEST(StartGeometry, TheFrameIsSizedAndMovedIntoTheFreeArea)
{
    // A free area below a 30-pixel top panel: it covers y from 30 up to, but not including, 768,
    // and x up to 1366.
    const QRect available(0, 30, 1366, 738);
    // QMargins takes left, top, right, bottom, so this frame adds 2 pixels to the width and 30 to
    // the height.
    const QMargins frame(1, 29, 1, 1);
    // 800 plus 30 for the frame exceeds the area's 738, so the height is cut to 738 - 30 = 708. In
    // the next check 600 + 30 = 630 fits, and the size stays as asked.
    EXPECT_EQ(StartGeometry::FittedSize({ 480, 800 }, available, frame), QSize(480, 708));
    EXPECT_EQ(StartGeometry::FittedSize({ 480, 600 }, available, frame), QSize(480, 600));
    struct Case {
        QRect frame;
        QPoint expected;
    };
    // The size is kept and only the position changes. The first frame would end at 40 + 738 = 778,
    // past 768, so it moves up by 10. The second is pushed left to 1366 - 482 = 884. For the last,
    // aligning the right edges would give -34, so the left edge takes precedence and x becomes 0.
    const Case cases[] = {
        { { 100, 40, 482, 738 }, { 100, 30 } }, // below the area's bottom: moved up
        { { 1000, 30, 482, 738 }, { 884, 30 } }, // past its right edge: moved left
        { { -20, 0, 482, 300 }, { 0, 30 } }, // above and left of it, under a top panel
        { { 10, 100, 482, 300 }, { 10, 100 } }, // inside: stays
        { { 10, 100, 1400, 300 }, { 0, 100 } }, // wider than the area: its left edge shows
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartGeometry::FittedFramePosition(c.frame, available), c.expected) << c.frame.x() << "," << c.frame.y();
}

TEST_F(MainWindowCommands, TheTotalDrawnIsTheListsTotalAfterEveryChange)
{
    add(MakeRecord(1, QStringLiteral("Cafe"), 2026, 12, 22, 12, 50));
    add(MakeRecord(2, QStringLiteral("Hotel"), 2026, 1, 5, 100, 0));
    open();
    TotalButton* total = window->toolbar()->totalButton();
    // grab() paints the button at once, so drawnText() reports what was really drawn for the
    // current list and does not depend on a pending repaint.
    total->grab();
    EXPECT_EQ(total->drawnText(), QStringLiteral("Total: $112.50"));

    // This takes the expense out of the list but not out of the collection. The All filter
    // therefore brings it back, and the total must be 12.50 + 100.00 again, not the remainder.
    ASSERT_GE(list.RemoveListEntry(0), 0);
    trigger(kCmdFilterAll);
    total->grab();
    EXPECT_EQ(total->drawnText(), QStringLiteral("Total: $112.50"));
}

TEST_F(MainWindowCommands, FilterCommandsRebuildTheListAndItsTotal)
{
    // Pins the clock to 22 December 2026, so that the date filters give the same result on
    // whatever day the test runs.
    SetLocalNowForTesting(SystemTime { 2026, 12, 2, 22, 10, 0, 0, 0 });
    // The amounts 1, 2, 4 and 8 give every combination of expenses its own sum, so a total also
    // tells which ones passed: $7.00 can only be 1 + 2 + 4.
    add(MakeRecord(1, QStringLiteral("Today"), 2026, 12, 22, 1, 0));
    add(MakeRecord(2, QStringLiteral("Last week"), 2026, 12, 18, 2, 0));
    add(MakeRecord(3, QStringLiteral("Last month"), 2026, 11, 30, 4, 0));
    add(MakeRecord(4, QStringLiteral("Last year"), 2025, 12, 30, 8, 0));
    open();
    // A hidden expense comes back with the next filter.
    ASSERT_GE(list.RemoveListEntry(0), 0);

    struct Case {
        int command;
        std::uint32_t criterion;
        // The index that filterPosition() reports, which is not the row in the table below: All
        // comes first there but has position 7.
        int position;
        int count;
        const char* total;
    };
    // Counted from 22 December, the 18th lies within seven days and 30 November, 22 days back,
    // within thirty but outside this month. 30 December 2025 passes no filter here but All. Each
    // filter starts again from the whole collection, so a narrow one does not limit the wider one
    // after it.
    const Case cases[] = {
        { kCmdFilterAll, kFilterAll, 7, 4, "Total: $15.00" },
        { kCmdFilterToday, kFilterToday, 0, 1, "Total: $1.00" },
        { kCmdFilterSevenDays, kFilterSevenDays, 1, 2, "Total: $3.00" },
        { kCmdFilterThisMonth, kFilterThisMonth, 4, 2, "Total: $3.00" },
        { kCmdFilterThirtyDays, kFilterThirtyDays, 2, 3, "Total: $7.00" },
        { kCmdFilterThisYear, kFilterThisYear, 5, 3, "Total: $7.00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        trigger(c.command);
        EXPECT_EQ(list.filterCriterion, c.criterion);
        EXPECT_EQ(window->sortFilter().filterPosition(), c.position);
        EXPECT_EQ(window->listView()->model()->rowCount(), c.count);
        window->toolbar()->totalButton()->grab();
        EXPECT_EQ(window->toolbar()->totalButton()->drawnText(), QString::fromLatin1(c.total));
        // Opening the menu before reading the mark lets it bring its marks up to date, as it would
        // for a user.
        OpenAndClose(*window, kCmdFilterButton, window->toolbar()->filterMenu());
        EXPECT_TRUE(action(c.command)->isChecked());
    }
    SetLocalNowForTesting(std::nullopt);
}

TEST_F(MainWindowCommands, TheSelectedExpenseStaysSelectedWhereverASortOrFilterPutsIt)
{
    add(MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 20, 5, 0));
    // Kiwi is the newest of the three but the middle one by amount and by vendor, so its row
    // changes when a date order gives way to either. A selection that merely kept its row number
    // would then be on another expense.
    add(MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 21, 50, 0));
    add(MakeRecord(3, QStringLiteral("Mango"), 2026, 11, 2, 500, 0));
    open();
    const int kiwi = static_cast<int>(listedVendors().indexOf(QStringLiteral("Kiwi")));
    window->listView()->selectOnly(kiwi);
    for (const int command : { kCmdSortByAmount, kCmdDescending, kCmdSortByMerchant }) {
        SCOPED_TRACE(command);
        trigger(command);
        // The expected row is looked up again after each command, so the check follows the expense
        // and not a fixed row.
        EXPECT_EQ(
            window->listView()->selectedRows(), QList<int> { static_cast<int>(listedVendors().indexOf(QStringLiteral("Kiwi"))) });
    }
    // A filter that leaves the expense out selects the first row.
    SetLocalNowForTesting(SystemTime { 2026, 11, 0, 2, 12, 0, 0, 0 });
    // On 2 November Mango is the one expense that matches Today. Kiwi, selected until now, drops
    // out, which leaves the selection nothing to follow.
    trigger(kCmdFilterToday);
    SetLocalNowForTesting(std::nullopt);
    EXPECT_EQ(listedVendors(), QStringList { QStringLiteral("Mango") });
    EXPECT_EQ(window->listView()->selectedRows(), QList<int> { 0 });
}

TEST_F(MainWindowCommands, AnEditedExpenseTakesItsPlaceInTheSortAndStaysSelected)
{
    struct Case {
        SortCriterion sort;
        // Makes the change inside the open editor. Submitting is left to the loop, as it is the
        // same for every case.
        std::function<void(QWidget&)> edit;
        QStringList listed;
        int selected;
    };
    // Apple is edited in both cases. Renamed to Zucchini it falls behind Mango, from row 0 to row
    // 2. With 9000 typed as its amount it passes Mango's 500 and rises from the last row to row 0.
    const Case cases[] = {
        { kSortByMerchant, [](QWidget& editor) { TypeVendor(editor, QStringLiteral("Zucchini")); },
            { "Kiwi", "Mango", "Zucchini" }, 2 },
        // Amounts run largest first.
        { kSortByAmount, [](QWidget& editor) { TypeAmountOnTheKeypad(editor, "9000"); }, { "Apple", "Mango", "Kiwi" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        // The previous case's window goes first, so it does not show records while they are being
        // removed, and anything it stores as it ends comes before this case's settings.
        window.reset();
        // The first case finds none of them.
        for (const std::uint32_t n : { 1u, 2u, 3u })
            (void)collection.RemoveRecordById(test::IdNumber(n));
        // Fresh copies restore the vendor and amount that the previous case edited, so both cases
        // start from the same three expenses.
        addStored(MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 20, 5, 0));
        addStored(MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 21, 50, 0));
        addStored(MakeRecord(3, QStringLiteral("Mango"), 2026, 11, 2, 500, 0));
        ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, c.sort), 0);
        // With this flag set vendors run A to Z, but amounts run from the largest down. Both
        // expected lists above rest on that.
        ASSERT_GE(WriteNumber(SettingId::SortCriteriaAscending, 1), 0);
        open();
        const int apple = static_cast<int>(listedVendors().indexOf(QStringLiteral("Apple")));
        ExpenseListView* view = window->listView();
        // visualRect() gives viewport coordinates, so the click below goes to the viewport and not
        // to the view itself. The point is taken before the edit, while Apple is still in its old
        // row.
        const QPoint row = view->visualRect(view->model()->index(apple, 0)).center();

        // The click does not return until the editor has closed. The second function runs
        // meanwhile, from a timer, so the locals both capture by reference are still alive.
        test::ClickIntoDialog([&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row); },
            [&](QWidget& editor) {
                c.edit(editor);
                QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("submitKey")), Qt::LeftButton);
            });
        // No message or question came up, so the submit went through without objection.
        EXPECT_TRUE(prompt.shown().isEmpty());
        EXPECT_EQ(listedVendors(), c.listed);
        // The list was checked above; this asks the view's model, which would still give the old
        // text if it had not been told of the new order.
        EXPECT_EQ(view->model()->index(c.selected, 0).data().toString(), c.listed[c.selected]);
        EXPECT_EQ(view->selectedRows(), QList<int> { c.selected });
        // The current row, where keyboard movement starts, is separate from the selection and has
        // to move along with it.
        EXPECT_EQ(view->currentRow(), c.selected);
    }
}

TEST_F(MainWindowCommands, SelectedRowsDrawTheirAmountInTheHighlightsTextColour)
{
    for (std::uint32_t n = 1; n <= 3; ++n)
        add(MakeRecord(n, QStringLiteral("Vendor %1").arg(n), 2026, 12, static_cast<std::uint16_t>(10 + n), 1234, 56));
    open();
    ExpenseListView* view = window->listView();
    QWidget* viewport = view->viewport();
    const auto rowRect = [view](int row) { return view->visualRect(view->model()->index(row, 0)); };
    // A press, a move and a release drag the selection over two rows. A plain click on a row would
    // open the editor instead.
    QTest::mousePress(viewport, Qt::LeftButton, {}, rowRect(0).center());
    QTest::mouseMove(viewport, rowRect(1).center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowRect(1).center());
    ASSERT_EQ(view->selectedRows(), (QList<int> { 0, 1 }));

    // Grabbing the viewport, not the whole window, keeps the image's coordinates the same as those
    // of visualRect().
    const QImage shown = viewport->grab().toImage();
    const QColor blue(0, 0, 255);
    const QColor selectedText = view->palette().color(QPalette::Active, QPalette::HighlightedText);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // The amount's slot: the lower left of the text area, right of the icon box.
        const QRect drawn = rowRect(row);
        const QRect amount(drawn.left() + 34, drawn.top() + 16, 70, drawn.height() - 17);
        if (row < 2) {
            // Both counts are needed: the absence of blue alone would also hold for an amount that
            // was not drawn at all.
            EXPECT_EQ(CountPixels(shown, amount, blue), 0);
            EXPECT_GT(CountPixels(shown, amount, selectedText), 0);
        } else {
            // The unselected row is the control. It shows that blue is the ordinary colour and
            // that the rectangle really covers the amount.
            EXPECT_GT(CountPixels(shown, amount, blue), 0);
        }
    }
}

// A right click as the window system delivers it: the press, the context menu event that the
// press brings, the release. QTest sends the widget only the mouse events.
void RightClick(QWidget* widget, QPoint at)
{
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    // The event carries the point twice, in the widget's own coordinates and in screen
    // coordinates, and the two must agree.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    // sendEvent() delivers before it returns, so the event may live on the stack and the release
    // below surely comes after it.
    QApplication::sendEvent(widget, &menu);
    QTest::mouseRelease(widget, Qt::RightButton, {}, at);
}

TEST_F(MainWindowCommands, ARightClickInsideASelectionKeepsItForTheRowMenu)
{
    for (std::uint32_t n = 1; n <= 4; ++n)
        addStored(MakeRecord(n, QStringLiteral("Vendor %1").arg(n), 2026, 12, static_cast<std::uint16_t>(10 + n), 5, 0));
    open();
    ExpenseListView* view = window->listView();
    QWidget* viewport = view->viewport();
    const auto rowCentre = [view](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
    QTest::mousePress(viewport, Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseMove(viewport, rowCentre(2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCentre(2));
    ASSERT_EQ(view->selectedRows(), (QList<int> { 0, 1, 2 }));
    // Read before the deletion, because which vendor stands in the fourth row depends on the sort
    // in force.
    const QString kept = listedVendors()[3];

    // Row 1 lies inside the selected rows 0 to 2, so neither the press nor the menu may reduce the
    // selection to that row.
    RightClick(viewport, rowCentre(1));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("listContextMenu"));
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    EXPECT_EQ(view->selectedRows(), (QList<int> { 0, 1, 2 }));

    // The answer has to be waiting before the click, since the question is asked and answered
    // while the click is being handled.
    prompt.queueAnswer(true);
    QTest::mouseClick(menu, Qt::LeftButton, {},
        menu->actionGeometry(menu->findChild<QAction*>(QStringLiteral("actionDeleteExpense"))).center());
    ASSERT_EQ(prompt.shown().size(), 1);
    // Three rows are selected, so the question must be the one for several expenses.
    EXPECT_EQ(prompt.shown()[0].text, QString::fromUtf16(kDeleteSeveralText));
    EXPECT_EQ(listedVendors(), QStringList { kept });
    // The list would also shrink if the expenses were merely hidden. The collection's count shows
    // that they were deleted.
    EXPECT_EQ(collection.count(), 1u);

    // Outside the selection a right click selects its own row, as a press does.
    addStored(MakeRecord(9, QStringLiteral("Another"), 2026, 12, 1, 5, 0));
    // addStored() touches the collection and the record file but not the list, so a filter command
    // is needed to make the new expense appear as a row.
    trigger(kCmdFilterAll);
    // Selecting row 0 puts row 1 outside the selection before it is right-clicked.
    view->selectOnly(0);
    RightClick(viewport, rowCentre(1));
    EXPECT_EQ(view->selectedRows(), QList<int> { 1 });
    menu->hide();
}

TEST_F(MainWindowCommands, ASubmittedNewExpenseTakesItsPlaceInTheSortAndStaysSelected)
{
    addStored(MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 20, 5, 0));
    addStored(MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 21, 50, 0));
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, kSortByMerchant), 0);
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaAscending, 1), 0);
    open();
    // The menu click that chooses New Expense returns only when the editor has ended, so it can
    // serve as the click that opens the dialog.
    test::ClickIntoDialog([this] { clickMenuCommand(kCmdNewExpense); },
        [](QWidget& editor) {
            // Zucchini sorts after both existing vendors, so the new expense belongs in row 2. The
            // other fields keep what the editor starts with.
            TypeVendor(editor, QStringLiteral("Zucchini"));
            QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("submitKey")), Qt::LeftButton);
        });
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(listedVendors(), (QStringList { "Apple", "Kiwi", "Zucchini" }));
    EXPECT_EQ(window->listView()->selectedRows(), QList<int> { 2 });
    EXPECT_EQ(window->listView()->currentRow(), 2);
}

TEST_F(MainWindowCommands, ByMerchantAfterDescendingRunsZToAWithTheMarkOnDescending)
{
    // The first letter's character code serves as the record id. The four initials differ, so the
    // ids do too.
    for (const char* vendor : { "Mango", "Apple", "Zebra", "Kiwi" })
        add(MakeRecord(static_cast<std::uint32_t>(vendor[0]), QString::fromLatin1(vendor)));
    open();
    // The order is chosen before the criterion, because the point is that choosing By Merchant
    // must not set the order back to ascending.
    trigger(kCmdDescending);
    trigger(kCmdSortByMerchant);
    EXPECT_EQ(listedVendors(), (QStringList { "Zebra", "Mango", "Kiwi", "Apple" }));
    EXPECT_EQ(window->listView()->model()->index(0, 0).data().toString(), QStringLiteral("Zebra"));
    OpenAndClose(*window, kCmdSortButton, window->toolbar()->sortMenu());
    EXPECT_TRUE(action(kCmdSortByMerchant)->isChecked());
    EXPECT_TRUE(action(kCmdDescending)->isChecked());
    EXPECT_FALSE(action(kCmdAscending)->isChecked());

    trigger(kCmdAscending);
    EXPECT_EQ(listedVendors(), (QStringList { "Apple", "Kiwi", "Mango", "Zebra" }));
    OpenAndClose(*window, kCmdSortButton, window->toolbar()->sortMenu());
    EXPECT_TRUE(action(kCmdSortByMerchant)->isChecked());
    EXPECT_TRUE(action(kCmdAscending)->isChecked());
}

TEST_F(MainWindowCommands, TheSortMenuOpensRightAlignedAndTheFilterMenuLeftAligned)
{
    open();
    OpenAndClose(*window, kCmdSortButton, window->toolbar()->sortMenu());
    // Menus are windows of their own with screen coordinates, so the toolbar's rectangle is
    // converted to the screen before the edges are compared.
    const QRect toolbar(window->toolbar()->mapToGlobal(QPoint(0, 0)), window->toolbar()->size());
    EXPECT_EQ(window->toolbar()->sortMenu()->geometry().right(), toolbar.right());
    // bottom() is the toolbar's last pixel row, so the menu overlaps it by that one row: a toolbar
    // at 100 with height 40 has bottom() 139, and the menu starts at 139.
    EXPECT_EQ(window->toolbar()->sortMenu()->geometry().top(), toolbar.bottom());
    OpenAndClose(*window, kCmdFilterButton, window->toolbar()->filterMenu());
    EXPECT_EQ(window->toolbar()->filterMenu()->geometry().left(), toolbar.left());
}

TEST_F(MainWindowCommands, StoredSortAndFilterApplyAtStartAndAreWrittenBackOnceOnClose)
{
    // By date these run Small, Large, Middle and by amount Small, Middle, Large, so the listing
    // shows which of the two sorts was applied.
    add(MakeRecord(1, QStringLiteral("Small"), 2026, 12, 1, 5, 0));
    add(MakeRecord(2, QStringLiteral("Large"), 2026, 12, 2, 50, 0));
    add(MakeRecord(3, QStringLiteral("Middle"), 2026, 12, 3, 20, 0));
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, kSortByAmount), 0);
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaAscending, 0), 0);
    ASSERT_GE(WriteNumber(SettingId::FilterCriteriaDefault, kFilterAll), 0);
    open();
    EXPECT_EQ(list.sortCriterion, kSortByAmount);
    EXPECT_FALSE(list.ascending);
    EXPECT_EQ(window->sortFilter().sortPosition(), SortFilterCommands::kByAmountPosition);
    EXPECT_EQ(window->sortFilter().orderPosition(), SortFilterCommands::kDescendingPosition);
    // Without the flag amounts run smallest first.
    EXPECT_EQ(listedVendors(), (QStringList { "Small", "Middle", "Large" }));

    // Changes the stored values behind the open window. Finding the window's own values after the
    // close then proves that it wrote them, and not that the old ones were left in place.
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, kSortByDate), 0);
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaAscending, 1), 0);
    QTest::mouseClick(window->softKeys()->leftKey(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // ascending starts at 1, the opposite of what is expected, so a read that left it untouched
    // would not pass.
    std::uint32_t sort = 0, ascending = 1, filter = 0;
    ASSERT_GE(ReadNumber(SettingId::SortCriteriaDefault, sort), 0);
    ASSERT_GE(ReadNumber(SettingId::SortCriteriaAscending, ascending), 0);
    ASSERT_GE(ReadNumber(SettingId::FilterCriteriaDefault, filter), 0);
    EXPECT_EQ(sort, kSortByAmount);
    EXPECT_EQ(ascending, 0u);
    EXPECT_EQ(filter, kFilterAll);

    // Destroying the closed window writes nothing more.
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, kSortByMerchant), 0);
    window.reset();
    // A second save on destruction would have put kSortByAmount back over the value written after
    // the close.
    ASSERT_GE(ReadNumber(SettingId::SortCriteriaDefault, sort), 0);
    EXPECT_EQ(sort, kSortByMerchant);
}

TEST_F(MainWindowCommands, ADamagedStoredSortKeepsTheCriterionAndChangesOnlyTheOrder)
{
    // The damaged sort and filter are stored before open(), because the window takes them up as it
    // starts. The order flag beside them is valid and is still applied.
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, 9), 0);
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaAscending, 0), 0);
    ASSERT_GE(WriteNumber(SettingId::FilterCriteriaDefault, 42), 0);
    add(MakeRecord(1));
    open();
    EXPECT_EQ(list.sortCriterion, kSortByDate);
    EXPECT_FALSE(list.ascending);
    // The list falls back to showing everything, so the record added above is listed, although 42
    // stays in the store.
    EXPECT_EQ(list.filterCriterion, kFilterAll);
    EXPECT_EQ(list.count(), 1u);
    window->close();
    std::uint32_t sort = 0, ascending = 0, filter = 0;
    ASSERT_GE(ReadNumber(SettingId::SortCriteriaDefault, sort), 0);
    ASSERT_GE(ReadNumber(SettingId::SortCriteriaAscending, ascending), 0);
    ASSERT_GE(ReadNumber(SettingId::FilterCriteriaDefault, filter), 0);
    // The sort saved is the one the list had; the damaged filter is kept as it was read.
    EXPECT_EQ(sort, kSortByDate);
    // The flag is saved as 1 although 0 was stored and the list was seen with ascending off, so in
    // this case closing changes the stored order.
    EXPECT_EQ(ascending, 1u);
    EXPECT_EQ(filter, 42u);
}

TEST_F(MainWindowCommands, TheChartItemsCarryTheFieldNamesWhenTheMenuOpens)
{
    open();
    QMenu* menu = window->mainMenu();
    // The default text, read before any name is stored. The names are written while the window
    // already exists, so the new texts can come only from a refresh when the menu opens.
    EXPECT_EQ(action(kCmdChartByField1)->text(), QStringLiteral("By Field 1"));
    ASSERT_GE(WriteText(SettingId::ExpenseField1Name, u"Project"), 0);
    ASSERT_GE(WriteText(SettingId::ExpenseField2Name, u"Client"), 0);
    QTest::mouseClick(window->softKeys()->rightKey(), Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(action(kCmdChartByField1)->text(), QStringLiteral("By Project"));
    EXPECT_EQ(action(kCmdChartByField2)->text(), QStringLiteral("By Client"));
    // An item that is not tied to a named field keeps its fixed text through the refresh.
    EXPECT_EQ(action(kCmdChartByDate)->text(), QStringLiteral("By Date"));
    // The menu rises from the key rather than covering it.
    EXPECT_LE(menu->geometry().bottom(), window->softKeys()->rightKey()->mapToGlobal(QPoint(0, 0)).y());
    menu->hide();
}

TEST_F(MainWindowCommands, TheMenuHoldsEveryCommandAndEveryItemCanBeChosen)
{
    open();
    struct Case {
        int command;
        const char* name;
        const char* text;
        bool enabled;
    };
    // View, Email and Settings occur more than once, so the text alone does not identify an item.
    // The command number finds it, and the object name tells the PDF item from the spreadsheet
    // one.
    const Case cases[] = {
        { kCmdAbout, "actionAbout", "About", true },
        { kCmdSettings, "actionSettings", "Settings", true },
        { kCmdSaveBackup, "actionSaveBackup", "Save Backup", true },
        { kCmdRestoreBackup, "actionRestoreBackup", "Restore Backup", true },
        { kCmdPdfView, "actionPdfView", "View", true },
        { kCmdPdfEmail, "actionPdfEmail", "Email", true },
        { kCmdPdfSettings, "actionPdfSettings", "Settings", true },
        { kCmdSpreadsheetView, "actionSpreadsheetView", "View", true },
        { kCmdSpreadsheetEmail, "actionSpreadsheetEmail", "Email", true },
        { kCmdSpreadsheetSettings, "actionSpreadsheetSettings", "Settings", true },
        { kCmdChartByDate, "actionChartByDate", "By Date", true },
        { kCmdHideExpenses, "actionHideExpenses", "Hide Expense(s)", true },
        { kCmdDeleteExpenses, "actionDeleteExpenses", "Delete Expense(s)", true },
        { kCmdNewExpense, "actionNewExpense", "New Expense", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        QAction* item = window->mainMenu()->command(c.command);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(item->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(item->isEnabled(), c.enabled);
    }
    QStringList top;
    // actions() lists this level only, so a submenu appears as one entry under its title. A
    // separator would add an empty string, so the comparison also shows that there is none,
    // besides fixing the order.
    for (QAction* item : window->mainMenu()->actions())
        top.append(item->text());
    EXPECT_EQ(top,
        (QStringList { "About", "Settings", "Backup", "PDF Report", "Spreadsheet", "Charts", "Hide Expense(s)",
            "Delete Expense(s)", "New Expense" }));
}

// The rows of a menu, a combo box's drop-down list and its box, and a list in a dialog over
// the window (as the editor and the settings sheets have them), each by its height.
struct RowHeights {
    QList<int> menuItems;
    QList<int> dropDownRows;
    int comboBox = 0;
    QList<int> listRows;

    // Joins the heights for checks that apply to each kind of row alike. The separate lists remain
    // for checks of one kind.
    QList<int> all() const { return menuItems + dropDownRows + QList<int> { comboBox } + listRows; }
};

// Measures at whatever size the window has when called, so the caller resizes first. It opens and
// closes its own menu and dialog and leaves neither behind.
RowHeights MeasureRows(MainWindow& window)
{
    RowHeights heights;
    QMenu* menu = window.toolbar()->filterMenu();
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("filterButton")), Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    // Separators are left out, since they are not rows to hit and may be lower than any item.
    for (QAction* item : menu->actions())
        if (!item->isSeparator())
            heights.menuItems.append(menu->actionGeometry(item).height());
    menu->hide();

    // The dialog lives on the stack and owns the combo box, the list and the layout, so they all
    // go with it when the function returns.
    QDialog dialog(&window);
    auto* layout = new QVBoxLayout(&dialog);
    auto* combo = new QComboBox(&dialog);
    combo->addItems({ QStringLiteral("Travel"), QStringLiteral("Meals"), QStringLiteral("Lodging") });
    auto* list = new QListWidget(&dialog);
    list->addItems({ QStringLiteral("USD"), QStringLiteral("EUR") });
    layout->addWidget(combo);
    layout->addWidget(list);
    // Gives the dialog the window's width, so its rows are measured under the same phone or
    // desktop size.
    dialog.resize(window.size());
    dialog.show();
    // Heights are read after the dialog is on the screen, when the layout has given the widgets
    // their real sizes.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    heights.comboBox = combo->height();
    QTest::mouseClick(combo, Qt::LeftButton);
    // The drop-down's rows can be measured only while it is open, and it may take a moment to
    // appear.
    EXPECT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 2000));
    for (int row = 0; row < combo->count(); ++row)
        heights.dropDownRows.append(combo->view()->visualRect(combo->model()->index(row, 0)).height());
    combo->hidePopup();
    for (int row = 0; row < list->count(); ++row)
        heights.listRows.append(list->visualItemRect(list->item(row)).height());
    return heights;
}

TEST_F(MainWindowCommands, AtPhoneSizeListsMenusAndComboBoxesHaveRowsAFingerCanHit)
{
    open();
    // Seven millimetres at the screen's density.
    const int touchRow = static_cast<int>(std::ceil(7.0 * window->screen()->physicalDotsPerInchY() / 25.4));
    // As an example of the limit, a density of 96 gives 7 x 96 / 25.4 = 26.5 pixels, rounded up to
    // 27.
    const RowHeights phone = MeasureRows(*window);
    for (const int height : phone.all())
        EXPECT_GE(height, touchRow);

    // At desktop size the style's own rows come back.
    window->resize(700, window->height());
    const RowHeights desktop = MeasureRows(*window);
    // first() must not be called on an empty list, so this stops the test before the comparisons
    // below.
    ASSERT_FALSE(desktop.menuItems.isEmpty());
    EXPECT_LT(desktop.menuItems.first(), touchRow);
    EXPECT_LT(desktop.listRows.first(), touchRow);

    // Going back to phone width shows that the switch works in both directions and not just once
    // after the start.
    window->resize(480, window->height());
    for (const int height : MeasureRows(*window).all())
        EXPECT_GE(height, touchRow);
}

TEST(TouchRowStyle, SevenMillimetresAtThePhysicalDensityOrTheLogicalOneWhenThatIsUnbelievable)
{
    struct Case {
        double physical;
        double logical;
        int pixels;
    };
    // The result is rounded up so that a row is never under seven millimetres: 100 gives 27.56 and
    // so 28, 160 gives 44.09 and so 45. A physical density of 400 is still believed, while 4000 is
    // not and yields to the logical 96. With infinity the logical 120 counts, giving 33.07 and so
    // 34.
    const Case cases[] = {
        { 100.0, 96.0, 28 }, { 96.0, 96.0, 27 }, { 160.0, 96.0, 45 }, { 400.0, 96.0, 111 },
        { 0.0, 96.0, 27 }, // a display that reports no size
        { std::numeric_limits<double>::infinity(), 120.0, 34 }, { 4000.0, 96.0, 27 },
        { 10.0, 0.0, 27 }, // neither believable: the standard 96
    };
    for (const Case& c : cases)
        EXPECT_EQ(TouchRowStyle::TouchRowPixels(c.physical, c.logical), c.pixels) << c.physical << " " << c.logical;
}

TEST_F(MainWindowCommands, ActivationGivesTheFocusToTheList)
{
    open();
    // The focus is first moved away from the list, since otherwise the final check could pass
    // without the activation doing anything.
    window->softKeys()->rightKey()->setFocus();
    ASSERT_EQ(window->focusWidget(), window->softKeys()->rightKey());
    // open() has already made the window active, so a further activation is imitated by sending
    // the event straight to it.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(window->focusWidget(), window->listView());
}

} // namespace
} // namespace fdx
