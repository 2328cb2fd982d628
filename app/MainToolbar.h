#pragma once

#include <QFrame>

class QAction;
class QActionGroup;
class QMenu;

namespace fdx {

class DropDownButton;
class ExpenseList;
class TotalButton;

// The toolbar over the list: "Filter", the running total filling the middle, "Sort", and
// the two pop-up menus the outer buttons open under it.
class MainToolbar : public QFrame {
    Q_OBJECT
public:
    explicit MainToolbar(const ExpenseList& list, QWidget* parent = nullptr);

    // "Date Filter", left-aligned under the toolbar, the mark on the position's item.
    void showFilterMenu(int filterPosition);
    // "Sort", right-aligned under the toolbar, with the marks of the criterion and the order.
    void showSortMenu(int sortPosition, int orderPosition);

    QMenu* filterMenu() const { return m_filterMenu; }
    QMenu* sortMenu() const { return m_sortMenu; }
    TotalButton* totalButton() const { return m_total; }

signals:
    // A button or an item of a pop-up menu, by its command number.
    void commandTriggered(int command);

private:
    QAction* addMenuCommand(QMenu* menu, QActionGroup* group, const QString& text, const char* objectName, int command);
    void popUp(QMenu* menu, bool alignRight);

    DropDownButton* m_filter;
    TotalButton* m_total;
    DropDownButton* m_sort;
    QMenu* m_filterMenu;
    QMenu* m_sortMenu;
};

} // namespace fdx
