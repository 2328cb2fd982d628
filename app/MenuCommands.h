#pragma once

#include <QObject>
#include <QVariant>

namespace fdx {

// The command numbers of the window's keys, menus and toolbar. Every action and button that
// stands for one carries it as the dynamic property kCommandProperty beside a readable
// object name.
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

inline constexpr char kCommandProperty[] = "command";

// Names the object for what it is and gives it the command it stands for.
inline void NameCommand(QObject* object, const char* objectName, int command)
{
    object->setObjectName(QLatin1String(objectName));
    object->setProperty(kCommandProperty, command);
}

// The child of root (at any depth) that stands for the command, or null.
template <typename T>
T* FindCommand(const QObject* root, int command)
{
    for (T* child : root->findChildren<T*>()) {
        const QVariant number = child->property(kCommandProperty);
        if (number.isValid() && number.toInt() == command)
            return child;
    }
    return nullptr;
}

} // namespace fdx
