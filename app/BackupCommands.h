#pragma once

#include <QString>

class QWidget;

namespace fdx {

class ExpenseList;

// Said by the save dialog when the chosen name lies in a folder that does not exist.
inline constexpr char16_t kBackupFolderMissingText[] = u"The folder %1 does not exist.";

// The backup file dialogs, "Backup File", proposing "Expenses" in the documents folder.
// Both return the chosen path, or an empty one when the dialog was cancelled.
QString AskBackupSavePath(QWidget* window);
QString AskBackupOpenPath(QWidget* window);

// Saves every record file into the archive the user picks; the save reports its own failure,
// a cancelled dialog included.
void SaveBackupCommand(QWidget* window);
// Restores the archive the user picks into the data folder and reloads the list from it.
void RestoreBackupCommand(ExpenseList& list, QWidget* window);

} // namespace fdx
