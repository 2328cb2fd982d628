#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QListView>
#include <QPoint>
#include <QTimer>

namespace fdx {

class ExpenseListModel;

// The expense list: one owner-drawn row per listed expense. The pen (a finger, or the mouse)
// is handled here instead of by QListView: a quick tap opens a row, a held tap asks for the
// context menu, and dragging selects the range between the row pressed and the row under the
// pen, scrolling one row per move while the pen is above or below the list.
class ExpenseListView : public QListView {
    Q_OBJECT
public:
    // A release within this many milliseconds of the press is a tap.
    static constexpr int kTapMilliseconds = 250;

    explicit ExpenseListView(ExpenseListModel& model, QWidget* parent = nullptr);

    // Tells the view the row count after the list changed and selects the first row.
    void RefreshListView();
    // The selected rows, in ascending order.
    QList<int> selectedRows() const;
    // Makes row the only selected one, the anchor and the current row, and scrolls to it.
    void selectOnly(int row);
    // Selects these rows, in any order, and makes `current` (one of them) the anchor and the
    // current row, scrolled to.
    void selectRows(const QList<int>& rows, int current);

    int anchorRow() const { return m_anchor; }
    int currentRow() const { return m_current; }
    // Between a press of the pen (or finger) and its lift.
    bool penIsDown() const { return m_penIsDown; }

signals:
    // A quick tap on a row, or Enter on the first selected one.
    void openRequested(int row);
    // A press held on one row: the row's context menu belongs at globalPos.
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // A pen (left button or finger) is tracked until it is lifted; a right click only selects.
    void penDown(const QPoint& point, bool isPen);
    void penMove(const QPoint& point);
    void penUp();
    void holdElapsed();
    void forgetTracking();
    // Brings the view's selection in line with the anchor and current rows.
    void updateSelection();
    void selectRange(int first, int last, int focused);
    int rowAt(const QPoint& point) const;
    bool moveCurrentByKey(QKeyEvent* event);

    int m_anchor = -1;
    int m_current = -1;
    // Set when the pen was lifted on its row or a drag began: a pending hold then opens nothing.
    bool m_menuSuppressed = true;
    // Cleared when a drag began: lifting the pen then opens nothing.
    bool m_tapAllowed = true;
    bool m_penIsDown = false;
    QElapsedTimer m_penDownTime;
    QPoint m_penDownPoint;
    QTimer m_holdTimer;
    int m_appliedAnchor = -1;
    int m_appliedCurrent = -1;
};

} // namespace fdx
