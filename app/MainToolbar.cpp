/*
 * Lays out the filter button, the total and the sort button, and reports clicks and menu choices
 * as command numbers through commandTriggered. A button does not open its menu itself: the
 * receiver of the signal calls showFilterMenu or showSortMenu with the current positions. Those
 * methods set the check marks and then place the menu through popUp.
 */
#include "app/MainToolbar.h"

#include "app/DropDownButton.h"
#include "app/MenuCommands.h"
#include "app/TotalButton.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>

namespace fdx {

namespace {

// Tall enough for a finger, as the rows of the list are.
constexpr int kMinimumHeight = 30;

// Marks the item at the menu position (separators counted), if there is one.
void MarkPosition(QMenu* menu, int position)
{
    // Separators are actions too, so they take up positions; one is not checkable and leaves the
    // marks alone. In the sort menu, position 3 is the separator and 4 is "Ascending". Checking an
    // item clears the previous mark of its group, and setChecked does not emit triggered, so no
    // command is sent.
    const QList<QAction*> items = menu->actions();
    if (position >= 0 && position < items.size() && items[position]->isCheckable())
        items[position]->setChecked(true);
}

} // namespace

MainToolbar::MainToolbar(const ExpenseList& list, QWidget* parent)
    : QFrame(parent)
    , m_filter(new DropDownButton(tr("Filter"), this))
    , m_total(new TotalButton(list, this))
    , m_sort(new DropDownButton(tr("Sort"), this))
    , m_filterMenu(new QMenu(tr("Date Filter"), this))
    , m_sortMenu(new QMenu(tr("Sort"), this))
{
    setObjectName(QStringLiteral("toolbar"));
    NameCommand(m_filter, "filterButton", kCmdFilterButton);
    NameCommand(m_sort, "sortButton", kCmdSortButton);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (DropDownButton* button : { m_filter, m_sort }) {
        // The outer buttons keep a fixed width, and the total, with stretch 1, takes what remains.
        button->setFixedWidth(button->sizeHint().width() + 5);
        button->setMinimumHeight(kMinimumHeight);
    }
    layout->addWidget(m_filter);
    layout->addWidget(m_total, 1);
    layout->addWidget(m_sort);
    m_total->setMinimumHeight(kMinimumHeight);

    m_filterMenu->setObjectName(QStringLiteral("filterMenu"));
    // An action group is exclusive by default, so one period at a time is marked, even across the
    // separators.
    auto* period = new QActionGroup(m_filterMenu);
    // The order of these calls fixes the positions showFilterMenu expects: "Today" is 0, "This
    // Month" 4 and "All" 7. Moving an item or separator shifts the marks.
    addMenuCommand(m_filterMenu, period, tr("Today"), "actionFilterToday", kCmdFilterToday);
    addMenuCommand(m_filterMenu, period, tr("7 Days"), "actionFilterSevenDays", kCmdFilterSevenDays);
    addMenuCommand(m_filterMenu, period, tr("30 Days"), "actionFilterThirtyDays", kCmdFilterThirtyDays);
    m_filterMenu->addSeparator();
    addMenuCommand(m_filterMenu, period, tr("This Month"), "actionFilterThisMonth", kCmdFilterThisMonth);
    addMenuCommand(m_filterMenu, period, tr("This Year"), "actionFilterThisYear", kCmdFilterThisYear);
    m_filterMenu->addSeparator();
    addMenuCommand(m_filterMenu, period, tr("All"), "actionFilterAll", kCmdFilterAll);

    m_sortMenu->setObjectName(QStringLiteral("sortMenu"));
    auto* criterion = new QActionGroup(m_sortMenu);
    addMenuCommand(m_sortMenu, criterion, tr("By Date"), "actionSortByDate", kCmdSortByDate);
    addMenuCommand(m_sortMenu, criterion, tr("By Amount"), "actionSortByAmount", kCmdSortByAmount);
    addMenuCommand(m_sortMenu, criterion, tr("By Merchant"), "actionSortByMerchant", kCmdSortByMerchant);
    m_sortMenu->addSeparator();
    // A group of its own, so that choosing an order leaves the mark on the criterion in place.
    auto* order = new QActionGroup(m_sortMenu);
    addMenuCommand(m_sortMenu, order, tr("Ascending"), "actionAscending", kCmdAscending);
    addMenuCommand(m_sortMenu, order, tr("Descending"), "actionDescending", kCmdDescending);

    connect(m_filter, &QToolButton::clicked, this, [this] { emit commandTriggered(kCmdFilterButton); });
    connect(m_sort, &QToolButton::clicked, this, [this] { emit commandTriggered(kCmdSortButton); });
}

QAction* MainToolbar::addMenuCommand(QMenu* menu, QActionGroup* group, const QString& text, const char* objectName, int command)
{
    QAction* action = menu->addAction(text);
    NameCommand(action, objectName, command);
    action->setCheckable(true);
    group->addAction(action);
    // Connected to triggered rather than toggled, so marks set by MarkPosition do not come back as
    // commands.
    connect(action, &QAction::triggered, this, [this, command] { emit commandTriggered(command); });
    return action;
}

void MainToolbar::showFilterMenu(int filterPosition)
{
    MarkPosition(m_filterMenu, filterPosition);
    popUp(m_filterMenu, false);
}

void MainToolbar::showSortMenu(int sortPosition, int orderPosition)
{
    // Two calls, one for each group; both positions count from the top of the whole menu, so the
    // order is 4 or 5.
    MarkPosition(m_sortMenu, sortPosition);
    MarkPosition(m_sortMenu, orderPosition);
    popUp(m_sortMenu, true);
}

void MainToolbar::popUp(QMenu* menu, bool alignRight)
{
    // Just over the toolbar's bottom edge, so the menu hangs from it rather than covering it.
    const QPoint bottomLeft = mapToGlobal(QPoint(0, height() - 1));
    // The width comes from the size hint, as the menu may not have been shown yet. With the
    // toolbar's right edge at 480 and a menu 120 wide, x is 360.
    const int x = alignRight ? mapToGlobal(QPoint(width(), 0)).x() - menu->sizeHint().width() : bottomLeft.x();
    menu->popup(QPoint(x, bottomLeft.y()));
}

} // namespace fdx
