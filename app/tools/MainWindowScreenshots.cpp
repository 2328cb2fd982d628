// Renders the main window with a dozen expenses into docs/screenshots/: the list with a
// dragged selection, a row's context menu, the menu of the right key with its Charts
// submenu, and the window at desktop size. The settings and data live in a temporary
// folder, so the pictures never depend on the user's own.
// Usage: fdx_main_window_screenshots [folder]

#include "app/ExpenseListView.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "app/tools/SampleExpenses.h"
#include "core/ExpenseCollection.h"
#include "core/ExpenseList.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The window with an open pop-up menu drawn over it where the menu stands on the screen.
QImage WithMenu(QWidget& window, QMenu& menu, const QPoint& globalPos)
{
    menu.popup(globalPos);
    Settle();
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    painter.drawPixmap(menu.pos() - window.mapToGlobal(QPoint(0, 0)), menu.grab());
    painter.end();
    menu.hide();
    Settle();
    return picture;
}

bool Save(const QImage& picture, const QString& folder, const char* name)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_SCREENSHOT_FOLDER);
    if (!QDir().mkpath(folder))
        return 1;

    using namespace fdx;
    if (FAILED(WriteNumber(SettingId::FilterCriteriaDefault, kFilterAll))
        || FAILED(WriteText(SettingId::ExpenseField1Name, u"Project"))
        || FAILED(WriteText(SettingId::ExpenseField2Name, u"Client")))
        return 1;
    ExpenseCollection collection;
    if (fdx::FAILED(fdx::tools::AddSampleExpenses(collection)))
        return 1;
    ExpenseList list(collection);
    if (FAILED(list.RebuildList()))
        return 1;

    MainWindow window(list);
    window.show();
    Settle();
    // The whole phone, even where the screen's free area is lower than it with a frame.
    window.resize(480, 800);
    Settle();
    ExpenseListView& view = *window.listView();

    // A range dragged from the second row to the fourth.
    view.selectOnly(1);
    QItemSelection range(view.model()->index(1, 0), view.model()->index(3, 0));
    view.selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
    Settle();
    bool saved = Save(window.grab().toImage(), folder, "main-window-480x800.png");

    view.selectOnly(5);
    QMenu* rowMenu = window.findChild<QMenu*>(QStringLiteral("listContextMenu"));
    const QRect held = view.visualRect(view.model()->index(5, 0));
    if (rowMenu == nullptr)
        return 1;
    saved = Save(WithMenu(window, *rowMenu, view.viewport()->mapToGlobal(held.center())), folder,
                "main-window-context-menu-480x800.png")
        && saved;

    view.selectOnly(0);
    MainMenu& menu = *window.mainMenu();
    QPushButton* key = window.findChild<QPushButton*>(QStringLiteral("menuKey"));
    if (key == nullptr)
        return 1;
    // The menu stands on the right key; its Charts submenu opens to its left.
    menu.popup(QPoint());
    Settle();
    menu.move(key->mapToGlobal(QPoint(key->width() - menu.width(), -menu.height())));
    QMenu* charts = nullptr;
    for (QAction* item : menu.actions()) {
        if (item->menu() != nullptr && item->menu()->actions().contains(menu.command(kCmdChartByField1)))
            charts = item->menu();
    }
    if (charts == nullptr)
        return 1;
    QAction* chartsItem = charts->menuAction();
    menu.setActiveAction(chartsItem);
    const QRect itemRect = menu.actionGeometry(chartsItem);
    charts->popup(QPoint());
    Settle();
    charts->move(menu.mapToGlobal(itemRect.topLeft()) - QPoint(charts->width(), 0));
    Settle();
    QImage opened = window.grab().toImage();
    {
        QPainter painter(&opened);
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));
        painter.drawPixmap(menu.pos() - origin, menu.grab());
        painter.drawPixmap(charts->pos() - origin, charts->grab());
    }
    charts->hide();
    menu.hide();
    Settle();
    saved = Save(opened, folder, "main-window-menu-480x800.png") && saved;

    window.resize(1280, 800);
    Settle();
    saved = Save(window.grab().toImage(), folder, "main-window-1280x800.png") && saved;
    return saved ? 0 : 1;
}
