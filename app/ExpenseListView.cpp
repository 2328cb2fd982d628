/*
 * Turns mouse and key input into a selected range of rows and into requests to open a row or show
 * a menu. The range runs from the anchor row to the current row: the input handlers move these
 * two, and updateSelection brings the selection model in line, comparing them with the pair
 * applied last to skip needless work. A left press also starts the hold timer, which asks for a
 * menu unless a drag or a lift has set the suppressing flag first. A model reset wipes all this
 * tracking, so a selection has to be made anew after it.
 */
#include "app/ExpenseListView.h"

#include "app/ExpenseListModel.h"
#include "app/ExpenseRowDelegate.h"
#include "widgets/TapAndHold.h"

#include <QContextMenuEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace fdx {

ExpenseListView::ExpenseListView(ExpenseListModel& model, QWidget* parent)
    : QListView(parent)
{
    setModel(&model);
    setItemDelegate(new ExpenseRowDelegate(this));
    // Lets the view measure one row and use its height for the rest, so every row must be equally
    // high.
    setUniformItemSizes(true);
    // Several rows may be selected at once.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The rows' own background and the strip below the last row.
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);

    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kHoldMilliseconds);
    connect(&m_holdTimer, &QTimer::timeout, this, &ExpenseListView::holdElapsed);
    // The tracked row numbers would otherwise point at different expenses after a reset.
    connect(&model, &QAbstractItemModel::modelReset, this, &ExpenseListView::forgetTracking);
}

void ExpenseListView::RefreshListView()
{
    if (model()->rowCount() > 0)
        selectOnly(0);
    viewport()->update();
}

QList<int> ExpenseListView::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection model gives its indexes in no promised order, while keyPressEvent takes the
    // first entry as the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ExpenseListView::selectOnly(int row)
{
    const QModelIndex index = model()->index(row, 0);
    // A row outside the list, such as -1, gives an invalid index and clears the selection instead.
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        forgetTracking();
        return;
    }
    // Set before selectRange, which copies both into the applied pair.
    m_anchor = m_current = row;
    selectRange(row, row, row);
    scrollTo(index);
}

void ExpenseListView::selectRows(const QList<int>& rows, int current)
{
    QItemSelection selection;
    for (const int row : rows) {
        const QModelIndex index = model()->index(row, 0);
        if (index.isValid())
            selection.select(index, index);
    }
    const QModelIndex focused = model()->index(current, 0);
    // A current row outside the list clears everything, even when some of the given rows exist.
    if (selection.isEmpty() || !focused.isValid()) {
        selectionModel()->clearSelection();
        forgetTracking();
        return;
    }
    m_anchor = m_current = current;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(focused, QItemSelectionModel::NoUpdate);
    // With rows 2, 5 and 7 and current 5, the anchor, current and applied rows all become 5. The
    // next updateSelection then finds nothing changed and does not shrink the selection to row 5
    // alone.
    m_appliedAnchor = m_appliedCurrent = current;
    scrollTo(focused);
}

void ExpenseListView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        penDown(point, true);
        return;
    }
    // A right click selects its row like the pen does; the context menu event that follows
    // it asks for the menu at once, so no hold is timed. On a row already selected it keeps
    // the whole selection, which the menu's commands then act on.
    if (event->button() == Qt::RightButton) {
        const int row = rowAt(point);
        if (row >= 0 && selectionModel()->isRowSelected(row, QModelIndex()))
            m_holdTimer.stop();
        else
            penDown(point, false);
    }
}

// A second quick tap arrives as a double click; it is one more pen down.
void ExpenseListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void ExpenseListView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (m_penIsDown)
        penMove(event->position().toPoint());
}

void ExpenseListView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && m_penIsDown)
        penUp();
}

void ExpenseListView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    emit contextMenuRequested(event->globalPos());
}

void ExpenseListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        const QList<int> rows = selectedRows();
        if (!rows.isEmpty())
            emit openRequested(rows.first());
        return;
    }
    const bool moved = moveCurrentByKey(event);
    if (!moved)
        QListView::keyPressEvent(event);
    // Read after QListView has had the key, because it may move the focus itself, for instance
    // when typing searches for a row.
    const int focused = currentIndex().isValid() ? currentIndex().row() : -1;
    // A modifier pressed on its own, or a key that moves nothing, keeps a dragged range.
    if (!moved && focused == m_current)
        return;
    // With the anchor at 2 and the current row at 4, Shift+Down selects 2 to 5, while a plain Down
    // moves both to 5 and selects that row alone.
    if (moved && event->modifiers().testFlag(Qt::ShiftModifier) && m_anchor >= 0)
        m_current = focused;
    else
        m_anchor = m_current = focused;
    updateSelection();
}

// Moves the focus as QListView would, without its selection.
bool ExpenseListView::moveCurrentByKey(QKeyEvent* event)
{
    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up:
        action = MoveUp;
        break;
    case Qt::Key_Down:
        action = MoveDown;
        break;
    case Qt::Key_PageUp:
        action = MovePageUp;
        break;
    case Qt::Key_PageDown:
        action = MovePageDown;
        break;
    case Qt::Key_Home:
        action = MoveHome;
        break;
    case Qt::Key_End:
        action = MoveEnd;
        break;
    default:
        return false;
    }
    event->accept();
    const QModelIndex next = moveCursor(action, event->modifiers());
    if (next.isValid()) {
        // NoUpdate moves the focus only; keyPressEvent decides afterwards whether the selection is
        // extended or replaced.
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        scrollTo(next);
    }
    // True even if the focus had nowhere to go, so that QListView does not handle the key a second
    // time.
    return true;
}

void ExpenseListView::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void ExpenseListView::penDown(const QPoint& point, bool isPen)
{
    m_anchor = m_current = rowAt(point);
    if (m_anchor >= 0)
        scrollTo(model()->index(m_anchor, 0));
    // A right click never leads to a menu through the hold timer, only through its own context
    // menu event.
    m_menuSuppressed = !isPen;
    m_penDownTime.start();
    m_penDownPoint = point;
    if (isPen)
        m_holdTimer.start();
    else
        m_holdTimer.stop();
    if (m_anchor >= 0) {
        selectRange(m_anchor, m_anchor, m_anchor);
    } else {
        // Pressing below the last row leaves nothing selected.
        selectionModel()->clearSelection();
        m_appliedAnchor = m_appliedCurrent = -1;
    }
    m_tapAllowed = true;
    // Stays false for a right click, so the moves and the release that follow are ignored.
    m_penIsDown = isPen;
}

void ExpenseListView::penMove(const QPoint& point)
{
    if (point.y() >= 0 && point.y() <= viewport()->height()) {
        const int row = rowAt(point);
        // Over the blank strip below the last row rowAt gives -1, and the row reached last stays
        // current.
        if (row >= 0)
            m_current = row;
    } else {
        // Every move outside the list steps one row further, which scrolls the list while the
        // pen is held there.
        if (point.y() < 0) {
            if (m_current < 1)
                return;
            --m_current;
        } else {
            if (m_current + 1 >= model()->rowCount())
                return;
            ++m_current;
        }
        const QModelIndex index = model()->index(m_current, 0);
        // Adds the row for the moment; updateSelection below then replaces the selection with the
        // exact range.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select);
        scrollTo(index);
    }
    updateSelection();
}

void ExpenseListView::penUp()
{
    m_penIsDown = false;
    const qint64 elapsed = m_penDownTime.elapsed();
    // Dragging from row 3 to 4 and back to 3 passes this test too, but m_tapAllowed was cleared on
    // the way, so the row does not open.
    if (m_anchor == m_current) {
        // The hold timer may still be running, and this flag keeps it from asking for a menu after
        // the lift.
        m_menuSuppressed = true;
        if (m_tapAllowed && elapsed < kTapMilliseconds && m_current >= 0)
            emit openRequested(m_current);
    }
}

void ExpenseListView::holdElapsed()
{
    // Uses the point of the press, so the menu does not follow a pen that has drifted within its
    // row.
    if (!m_menuSuppressed)
        emit contextMenuRequested(viewport()->mapToGlobal(m_penDownPoint));
}

// The rows of the model have all changed: nothing is anchored, pressed or selected any more.
void ExpenseListView::forgetTracking()
{
    m_anchor = m_current = -1;
    m_appliedAnchor = m_appliedCurrent = -1;
    // Ends a drag in progress: its remaining moves and its release no longer act on rows.
    m_penIsDown = false;
    m_menuSuppressed = true;
    m_holdTimer.stop();
}

void ExpenseListView::updateSelection()
{
    const int anchor = m_anchor;
    const int current = m_current;
    if (anchor != current) {
        m_menuSuppressed = true;
        m_tapAllowed = false;
    }
    // Dragging up from row 6 to 2 selects 2 to 6 with the focus on 2. An anchor of -1, from a
    // press below the last row, gives no range, and the selection is left alone here.
    if ((anchor != m_appliedAnchor || current != m_appliedCurrent) && anchor != -1 && current != -1)
        selectRange(std::min(anchor, current), std::max(anchor, current), current);
    m_appliedAnchor = anchor;
    m_appliedCurrent = current;
}

void ExpenseListView::selectRange(int first, int last, int focused)
{
    const QItemSelection range(model()->index(first, 0), model()->index(last, 0));
    // Replaces the whole selection, so rows that a shrinking drag has left behind are dropped.
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(model()->index(focused, 0), QItemSelectionModel::NoUpdate);
    // Copied from the members, not from the arguments, so a caller must set the anchor and current
    // rows first.
    m_appliedAnchor = m_anchor;
    m_appliedCurrent = m_current;
}

int ExpenseListView::rowAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

} // namespace fdx
