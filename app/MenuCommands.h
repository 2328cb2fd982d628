#pragma once

#include <QString>

namespace fdx {

// The command numbers of the window's keys, menus and toolbar. Every action and button is
// named after its number, so tests find it by that name.
enum MenuCommand : int {
    kCmdDone = 1,
    kCmdHideExpenses = 265,
    kCmdDeleteExpenses = 155,
    kCmdNewExpense = 133,
    kCmdQuit = 5002,
    kCmdAbout = 5003,
    kCmdMenu = 5004,
    kCmdSettings = 40002,
    kCmdSaveBackup = 202,
    kCmdRestoreBackup = 203,
    kCmdPdfView = 137,
    kCmdPdfEmail = 192,
    kCmdPdfSettings = 190,
    kCmdSpreadsheetView = 146,
    kCmdSpreadsheetEmail = 191,
    kCmdSpreadsheetSettings = 226,
    kCmdChartByField1 = 172,
    kCmdChartByField2 = 171,
    kCmdChartByDate = 179,
    kCmdFilterButton = 138,
    kCmdTotalButton = 141,
    kCmdSortButton = 142,
    kCmdSortByDate = 5051,
    kCmdSortByAmount = 5052,
    kCmdSortByMerchant = 5053,
    kCmdAscending = 144,
    kCmdDescending = 145,
    kCmdFilterToday = 5039,
    kCmdFilterSevenDays = 5037,
    kCmdFilterThirtyDays = 5038,
    kCmdFilterThisMonth = 284,
    kCmdFilterThisYear = 285,
    kCmdFilterAll = 5040,
};

inline QString CommandName(int command)
{
    return QString::number(command);
}

} // namespace fdx
