/*
 * Builds the main menu with its submenus and turns a chosen item into one commandTriggered signal
 * carrying the command number. Items are created through addCommand, which makes them findable by
 * that number through command. Just before the menu opens, nameChartItems puts the stored field
 * names into two chart items.
 */
#include "app/MainMenu.h"

#include "app/MenuCommands.h"
#include "settings/SettingsStore.h"

namespace fdx {

MainMenu::MainMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("mainMenu"));
    addCommand(this, tr("About"), "actionAbout", kCmdAbout);
    addCommand(this, tr("Settings"), "actionSettings", kCmdSettings);

    QMenu* backup = addMenu(tr("Backup"));
    backup->setObjectName(QStringLiteral("backupMenu"));
    addCommand(backup, tr("Save Backup"), "actionSaveBackup", kCmdSaveBackup);
    addCommand(backup, tr("Restore Backup"), "actionRestoreBackup", kCmdRestoreBackup);

    QMenu* pdf = addMenu(tr("PDF Report"));
    pdf->setObjectName(QStringLiteral("pdfMenu"));
    addCommand(pdf, tr("View"), "actionPdfView", kCmdPdfView);
    addCommand(pdf, tr("Email"), "actionPdfEmail", kCmdPdfEmail);
    addCommand(pdf, tr("Settings"), "actionPdfSettings", kCmdPdfSettings);

    QMenu* spreadsheet = addMenu(tr("Spreadsheet"));
    spreadsheet->setObjectName(QStringLiteral("spreadsheetMenu"));
    addCommand(spreadsheet, tr("View"), "actionSpreadsheetView", kCmdSpreadsheetView);
    addCommand(spreadsheet, tr("Email"), "actionSpreadsheetEmail", kCmdSpreadsheetEmail);
    addCommand(spreadsheet, tr("Settings"), "actionSpreadsheetSettings", kCmdSpreadsheetSettings);

    QMenu* charts = addMenu(tr("Charts"));
    charts->setObjectName(QStringLiteral("chartsMenu"));
    // These two texts are placeholders, which stay until both field names have been read.
    addCommand(charts, tr("By Field 1"), "actionChartByField1", kCmdChartByField1);
    addCommand(charts, tr("By Field 2"), "actionChartByField2", kCmdChartByField2);
    addCommand(charts, tr("By Date"), "actionChartByDate", kCmdChartByDate);

    addCommand(this, tr("Hide Expense(s)"), "actionHideExpenses", kCmdHideExpenses);
    addCommand(this, tr("Delete Expense(s)"), "actionDeleteExpenses", kCmdDeleteExpenses);
    addCommand(this, tr("New Expense"), "actionNewExpense", kCmdNewExpense);

    // Qt emits aboutToShow before the menu is displayed, so a field renamed in the settings
    // appears at the next opening.
    connect(this, &QMenu::aboutToShow, this, &MainMenu::nameChartItems);
}

QAction* MainMenu::command(int number) const
{
    // The search starts at this menu and relies on the parent and number that addCommand gives
    // each item.
    return FindCommand<QAction>(this, number);
}

QAction* MainMenu::addCommand(QMenu* menu, const QString& text, const char* objectName, int command)
{
    // Parented to this menu, so every item is found from here, whichever submenu holds it.
    auto* action = new QAction(text, this);
    NameCommand(action, objectName, command);
    // QMenu::addAction does not take ownership of an existing action; it stays with this menu.
    menu->addAction(action);
    // The number is captured by value, because the parameter is gone by the time the item is
    // chosen.
    connect(action, &QAction::triggered, this, [this, command] { emit commandTriggered(command); });
    return action;
}

void MainMenu::nameChartItems()
{
    QString field1;
    QString field2;
    // Both names are read before either text is set, so a failed read leaves both items as they
    // were.
    if (FAILED(ReadText(SettingId::ExpenseField1Name, field1)) || FAILED(ReadText(SettingId::ExpenseField2Name, field2)))
        return;
    const QString prefix = QString::fromUtf16(kChartByPrefix);
    // A field named "Project" gives "By Project". The results need no null check, as the
    // constructor added both items.
    command(kCmdChartByField1)->setText(prefix + field1);
    command(kCmdChartByField2)->setText(prefix + field2);
}

} // namespace fdx
