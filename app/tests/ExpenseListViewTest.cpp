/*
 * Drives the list view with mouse, touch and key events and checks which rows end up selected and
 * which signals come out. Two signal spies, made once the view exists, record requests to open a
 * row and requests for the context menu. What a press turns into depends on time and movement: a
 * quick tap opens, a hold asks for the menu, a drag selects a range. Selection is checked through
 * the anchor row, where a range starts, and the current row, where it ends. Tests that expect no
 * menu wait past the hold time before they look.
 */
#include "app/tests/ExpenseListViewFixture.h"
#include "widgets/TapAndHold.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointingDevice>
#include <QSignalSpy>

#include <optional>

namespace fdx {
namespace {

// The margin of 400 lets a timer that is still running fire before a test concludes that no menu
// came.
constexpr int kWellBeyondHold = kHoldMilliseconds + 400;

class ExpenseListViewTest : public test::ExpenseListViewFixture {
protected:
    void SetUp() override
    {
        ExpenseListViewFixture::SetUp();
        // The spies are optional because the view they listen to is created only in the base
        // SetUp.
        m_opened.emplace(m_view, &ExpenseListView::openRequested);
        m_menus.emplace(m_view, &ExpenseListView::contextMenuRequested);
    }

    // The row is the first argument of each recorded signal, so repeated opens of one row appear
    // as repeated numbers.
    QList<int> openedRows() const
    {
        QList<int> rows;
        for (const QList<QVariant>& call : *m_opened)
            rows.append(call.at(0).toInt());
        return rows;
    }

    // Returns as soon as a menu request is recorded; 5000 is only the upper limit for a slow
    // machine.
    bool waitForMenu() const
    {
        return QTest::qWaitFor([this] { return m_menus->count() > 0; }, 5000);
    }

    // A row that is partly cut off by the viewport's edge does not count as visible.
    bool visible(int row) const { return viewport()->rect().contains(m_view->visualRect(m_model.index(row))); }

    std::optional<QSignalSpy> m_opened;
    std::optional<QSignalSpy> m_menus;
};

struct PressCase {
    const char* what;
    int heldMilliseconds;
    bool opens;
};

TEST_F(ExpenseListViewTest, OnlyAQuickTapOpensItsRow)
{
    const PressCase cases[] = {
        { "a quick tap", 0, true },
        // Just past the tap time, as far from the hold time as it can be.
        { "a press past the tap time", ExpenseListView::kTapMilliseconds + 20, false },
    };
    for (const PressCase& c : cases) {
        // The spy keeps its calls across cases, so without this the tap's open would be counted
        // again for the longer press.
        m_opened->clear();
        press(3);
        if (c.heldMilliseconds > 0)
            QTest::qWait(c.heldMilliseconds);
        release(3);
        EXPECT_EQ(openedRows(), c.opens ? QList<int> { 3 } : QList<int> {}) << c.what;
        EXPECT_EQ(m_view->selectedRows(), QList<int> { 3 }) << c.what;
    }
    // One wait serves both cases: a hold timer left running by either press would have fired by
    // the end of it.
    QTest::qWait(kWellBeyondHold);
    EXPECT_EQ(m_menus->count(), 0) << "lifting on the row before the hold time shows no menu";
}

TEST_F(ExpenseListViewTest, AHoldOnOneRowAsksForTheMenuAtThePressPoint)
{
    // Off the row's centre on purpose, so the check can tell the press point from a point worked
    // out from the row.
    const QPoint at = rowPoint(2) + QPoint(30, 4);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(waitForMenu());
    ASSERT_EQ(m_menus->count(), 1);
    EXPECT_EQ(m_menus->at(0).at(0).toPoint(), viewport()->mapToGlobal(at));
    EXPECT_EQ(m_view->selectedRows(), QList<int> { 2 });
    // Lifting after the menu was asked for must not count as a tap, although the pen never left
    // the row.
    release(2);
    EXPECT_TRUE(m_opened->isEmpty());
}

struct PreventedCase {
    const char* what;
    QList<int> movesTo;
    bool lifted;
};

TEST_F(ExpenseListViewTest, LiftingOrDraggingBeforeTheHoldTimePreventsTheMenu)
{
    const PreventedCase cases[] = {
        { "lifted on its row", {}, true },
        { "dragged to another row", { 3 }, false },
        { "dragged away and back to its row", { 3, 2 }, false },
    };
    for (const PreventedCase& c : cases) {
        m_menus->clear();
        press(2);
        for (int row : c.movesTo)
            moveTo(row);
        if (c.lifted)
            release(2);
        QTest::qWait(kWellBeyondHold);
        EXPECT_EQ(m_menus->count(), 0) << c.what;
        // The pen is still down in the drag cases and must be lifted before the next press. The
        // lifted case has no moves, so last() may not be called for it.
        if (!c.lifted)
            release(c.movesTo.last());
        // Lifting at once is a tap and opens the row; coming back to the first row after a drag is
        // not.
        EXPECT_EQ(m_opened->count(), c.lifted ? 1 : 0) << c.what;
        m_opened->clear();
    }
}

TEST_F(ExpenseListViewTest, DraggingSelectsTheRangeAndOpensNothing)
{
    struct DragCase {
        int from, to;
    };
    // Dragging 2 to 5 and 5 to 2 gives the same four rows, but anchor and current row swap.
    for (const DragCase c : { DragCase { 2, 5 }, DragCase { 5, 2 } }) {
        press(c.from);
        for (int row = c.from; row != c.to;) {
            row += c.to > c.from ? 1 : -1;
            moveTo(row);
        }
        release(c.to);
        EXPECT_EQ(m_view->selectedRows(), (QList<int> { 2, 3, 4, 5 })) << c.from << " to " << c.to;
        EXPECT_EQ(m_view->anchorRow(), c.from);
        EXPECT_EQ(m_view->currentRow(), c.to);
        EXPECT_EQ(m_view->currentIndex().row(), c.to);
    }
    EXPECT_TRUE(m_opened->isEmpty());
}

TEST_F(ExpenseListViewTest, EveryMoveOutsideTheListStepsOneRowAndScrollsToIt)
{
    press(1);
    // Six pixels under the viewport, so there is no row at this point and the view has to step
    // from its current row.
    const QPoint below(100, viewport()->height() + 6);
    // From row 1 six moves reach row 7, one row each, although the pointer stays at the same
    // point. Rows 5 to 7 start out below the five visible ones, so they pass only if the view
    // scrolls.
    for (int row = 2; row < kRows; ++row) {
        moveTo(below);
        EXPECT_EQ(m_view->currentRow(), row);
        EXPECT_TRUE(visible(row)) << row;
    }
    moveTo(below);
    moveTo(below);
    EXPECT_EQ(m_view->currentRow(), kRows - 1) << "the last row is as far as it goes";
    EXPECT_EQ(m_view->selectedRows(), (QList<int> { 1, 2, 3, 4, 5, 6, 7 }));

    const QPoint above(100, -6);
    // Two moves step back from row 7 to row 5. The anchor is still 1, so the range shrinks to 1 to
    // 5.
    moveTo(above);
    moveTo(above);
    EXPECT_EQ(m_view->currentRow(), kRows - 3);
    EXPECT_EQ(m_view->selectedRows(), (QList<int> { 1, 2, 3, 4, 5 }));
    // Five of these eight moves reach row 0 and the rest change nothing. Passing the anchor turns
    // the range round, which leaves rows 0 and 1.
    for (int i = 0; i < kRows; ++i)
        moveTo(above);
    EXPECT_EQ(m_view->currentRow(), 0);
    EXPECT_TRUE(visible(0));
    EXPECT_EQ(m_view->selectedRows(), (QList<int> { 0, 1 }));
    release(above);
    EXPECT_TRUE(m_opened->isEmpty());
}

TEST_F(ExpenseListViewTest, AFingerTapsAndHoldsAsThePenDoes)
{
    QPointingDevice* finger = QTest::createTouchDevice();
    const QPoint at = rowPoint(4);
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // press and release arrive as two events.
    QTest::touchEvent(viewport(), finger).press(0, at);
    QTest::touchEvent(viewport(), finger).release(0, at);
    EXPECT_EQ(openedRows(), QList<int> { 4 });

    const QPoint held = rowPoint(1);
    QTest::touchEvent(viewport(), finger).press(0, held);
    ASSERT_TRUE(waitForMenu());
    EXPECT_EQ(m_menus->at(0).at(0).toPoint(), viewport()->mapToGlobal(held));
    QTest::touchEvent(viewport(), finger).release(0, held);
    EXPECT_EQ(m_view->selectedRows(), QList<int> { 1 });
}

TEST_F(ExpenseListViewTest, ARightClickSelectsItsRowAndAsksForTheMenuAtOnce)
{
    const QPoint at = rowPoint(4);
    QTest::mousePress(viewport(), Qt::RightButton, Qt::NoModifier, at);
    // The event is sent by hand between press and release. The menu count must be 1 before any
    // waiting, so the request cannot come from the hold timer.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
    QApplication::sendEvent(viewport(), &menu);
    QTest::mouseRelease(viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(m_view->selectedRows(), QList<int> { 4 });
    EXPECT_EQ(m_menus->count(), 1);
    QTest::qWait(kWellBeyondHold);
    EXPECT_EQ(m_menus->count(), 1) << "no hold is timed for a right click";
    EXPECT_TRUE(m_opened->isEmpty());
}

TEST_F(ExpenseListViewTest, ThePenBelowTheLastRowSelectsAndOpensNothingOnAWhiteStrip)
{
    // Ten row heights make 300 pixels while the rows end at 240, so the point at y 280 lies in the
    // view but on no row.
    m_view->setGeometry(0, 0, 240, (kRows + 2) * 30);
    const QPoint strip(100, kRows * 30 + 40);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, strip);
    release(strip);
    EXPECT_TRUE(m_view->selectedRows().isEmpty());
    EXPECT_TRUE(m_opened->isEmpty());
    EXPECT_EQ(viewport()->grab().toImage().pixelColor(strip), QColor(Qt::white));
}

struct KeyStep {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QList<int> selected;
};

TEST_F(ExpenseListViewTest, KeysMoveTheSelectionAndShiftExtendsItFromItsAnchor)
{
    // The steps build on each other, starting with row 2 alone. After 2 to 4, a plain Up goes from
    // current row 4 to 3 and moves the anchor there, so Shift and Up then gives 2 and 3. Up on row
    // 0 stays put, and Page Down from row 0 lands on row 4.
    const KeyStep steps[] = {
        { Qt::Key_Down, Qt::ShiftModifier, { 2, 3 } },
        { Qt::Key_Down, Qt::ShiftModifier, { 2, 3, 4 } },
        { Qt::Key_Up, Qt::NoModifier, { 3 } },
        { Qt::Key_Up, Qt::ShiftModifier, { 2, 3 } },
        { Qt::Key_End, Qt::NoModifier, { 7 } },
        { Qt::Key_Home, Qt::ShiftModifier, { 0, 1, 2, 3, 4, 5, 6, 7 } },
        { Qt::Key_Home, Qt::NoModifier, { 0 } },
        { Qt::Key_Up, Qt::NoModifier, { 0 } },
        { Qt::Key_PageDown, Qt::NoModifier, { kVisibleRows - 1 } },
    };
    m_view->selectOnly(2);
    for (const KeyStep& step : steps) {
        QTest::keyClick(m_view, step.key, step.modifiers);
        EXPECT_EQ(m_view->selectedRows(), step.selected) << step.key;
        EXPECT_EQ(m_view->currentIndex().row(), m_view->currentRow());
    }
    EXPECT_TRUE(m_opened->isEmpty());
}

TEST_F(ExpenseListViewTest, ShiftExtendsADraggedRangeFromWhereThePenWentDown)
{
    dragSelect(2, 4);
    // Pressing Shift by itself must neither change the range nor move its anchor from row 2.
    QTest::keyClick(m_view, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(m_view->selectedRows(), (QList<int> { 2, 3, 4 }));
    QTest::keyClick(m_view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(m_view->selectedRows(), (QList<int> { 2, 3, 4, 5 }));
}

TEST_F(ExpenseListViewTest, EnterOpensTheFirstSelectedRow)
{
    QTest::keyClick(m_view, Qt::Key_Return);
    EXPECT_TRUE(m_opened->isEmpty()) << "nothing is selected";
    // The drag ends on row 3 after starting on row 5, so row 3 is the first in list order, not the
    // first one pressed.
    dragSelect(5, 3);
    QTest::keyClick(m_view, Qt::Key_Return);
    QTest::keyClick(m_view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(openedRows(), (QList<int> { 3, 3 }));
}

TEST_F(ExpenseListViewTest, RefreshingSelectsTheFirstRowOfWhatIsListed)
{
    dragSelect(2, 4);
    ASSERT_EQ(m_list.RemoveListEntry(0), S_OK);
    // The model is reset after the list changes and before the view is refreshed, so that the view
    // selects among the rows that are left.
    m_model.reset();
    m_view->RefreshListView();
    EXPECT_EQ(m_view->selectedRows(), QList<int> { 0 });
    EXPECT_EQ(m_view->currentIndex().row(), 0);
    EXPECT_EQ(m_view->anchorRow(), 0);

    while (m_list.count() > 0)
        ASSERT_EQ(m_list.RemoveListEntry(0), S_OK);
    m_model.reset();
    m_view->RefreshListView();
    EXPECT_TRUE(m_view->selectedRows().isEmpty());
    // With no rows there is nothing to move to or open, so keys and a click must pass without a
    // signal.
    QTest::keyClick(m_view, Qt::Key_Down);
    QTest::keyClick(m_view, Qt::Key_Return);
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    EXPECT_TRUE(m_opened->isEmpty());
}

} // namespace
} // namespace fdx
