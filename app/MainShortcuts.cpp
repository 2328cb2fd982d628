#include "app/MainShortcuts.h"

#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"

#include <QAction>
#include <QKeySequence>

namespace fdx {

void AddMainShortcuts(MainWindow& window)
{
    const struct {
        int command;
        QKeySequence keys;
    } menuKeys[] = {
        { kCmdNewExpense, QKeySequence(Qt::CTRL | Qt::Key_N) },
        { kCmdDeleteExpenses, QKeySequence(Qt::Key_Delete) },
        { kCmdPdfView, QKeySequence(Qt::CTRL | Qt::Key_P) },
    };
    for (const auto& item : menuKeys) {
        QAction* action = window.mainMenu()->command(item.command);
        action->setShortcut(item.keys);
        // The menu is a pop-up, shown only while open: the window holds the keys the rest of the time.
        window.addAction(action);
    }
    // "Quit" is a soft key rather than a menu item; its key is the window's own.
    auto* quit = new QAction(QObject::tr("Quit"), &window);
    quit->setObjectName(QStringLiteral("actionQuitKey"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, &window, [&window] { window.runCommand(kCmdQuit); });
    window.addAction(quit);
}

} // namespace fdx
