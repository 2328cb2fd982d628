#include "app/MainMenu.h"

#include "app/MenuCommands.h"
#include "settings/SettingsStore.h"

namespace fdx {

MainMenu::MainMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(CommandName(kCmdMenu));
    addCommand(this, tr("About"), kCmdAbout);
    addCommand(this, tr("Settings"), kCmdSettings);

    QMenu* backup = addMenu(tr("Backup"));
    addCommand(backup, tr("Save Backup"), kCmdSaveBackup);
    addCommand(backup, tr("Restore Backup"), kCmdRestoreBackup);

    // Mailing reports is not available yet: the items are shown but cannot be chosen.
    QMenu* pdf = addMenu(tr("PDF Report"));
    addCommand(pdf, tr("View"), kCmdPdfView);
    addCommand(pdf, tr("Email"), kCmdPdfEmail)->setEnabled(false);
    addCommand(pdf, tr("Settings"), kCmdPdfSettings);

    QMenu* spreadsheet = addMenu(tr("Spreadsheet"));
    addCommand(spreadsheet, tr("View"), kCmdSpreadsheetView);
    addCommand(spreadsheet, tr("Email"), kCmdSpreadsheetEmail)->setEnabled(false);
    addCommand(spreadsheet, tr("Settings"), kCmdSpreadsheetSettings);

    QMenu* charts = addMenu(tr("Charts"));
    addCommand(charts, tr("By Field 1"), kCmdChartByField1);
    addCommand(charts, tr("By Field 2"), kCmdChartByField2);
    addCommand(charts, tr("By Date"), kCmdChartByDate);

    addCommand(this, tr("Hide Expense(s)"), kCmdHideExpenses);
    addCommand(this, tr("Delete Expense(s)"), kCmdDeleteExpenses);
    addCommand(this, tr("New Expense"), kCmdNewExpense);

    connect(this, &QMenu::aboutToShow, this, &MainMenu::nameChartItems);
}

QAction* MainMenu::command(int number) const
{
    return findChild<QAction*>(CommandName(number));
}

QAction* MainMenu::addCommand(QMenu* menu, const QString& text, int command)
{
    // Parented to this menu, so every item is found from here, whichever submenu holds it.
    auto* action = new QAction(text, this);
    action->setObjectName(CommandName(command));
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, command] { emit commandTriggered(command); });
    return action;
}

void MainMenu::nameChartItems()
{
    QString field1;
    QString field2;
    if (FAILED(ReadText(SettingId::ExpenseField1Name, field1)) || FAILED(ReadText(SettingId::ExpenseField2Name, field2)))
        return;
    const QString prefix = QString::fromUtf16(kChartByPrefix);
    command(kCmdChartByField1)->setText(prefix + field1);
    command(kCmdChartByField2)->setText(prefix + field2);
}

} // namespace fdx
