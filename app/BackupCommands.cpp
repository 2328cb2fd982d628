#include "app/BackupCommands.h"

#include "app/ExportProgressDialog.h"
#include "backup/BackupTexts.h"
#include "backup/RestoreBackup.h"
#include "backup/SaveBackup.h"
#include "core/ExpenseList.h"
#include "platform/UserPrompt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace fdx {

namespace {

inline constexpr char16_t kBackupSuffix[] = u"fdx";

QString AskBackupPath(QWidget* window, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(window, QString::fromUtf16(kBackupDialogTitle));
    dialog.setObjectName(QStringLiteral("backupFileDialog"));
    // Qt's own dialog on every desktop, so it looks the same everywhere and tests can drive it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromUtf16(kBackupFilterText));
    dialog.setDefaultSuffix(QString::fromUtf16(kBackupSuffix));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(QString::fromUtf16(kBackupProposedName));
    while (dialog.exec() == QDialog::Accepted) {
        const QString chosen = dialog.selectedFiles().value(0);
        // A backup goes into a folder that exists; a name in a missing one is refused and
        // the dialog stays, rather than ending in a failed save.
        const QDir folder = QFileInfo(chosen).absoluteDir();
        if (mode == QFileDialog::AcceptOpen || chosen.isEmpty() || folder.exists())
            return chosen;
        CurrentPrompt().showMessage(QString::fromUtf16(kBackupFolderMissingText).arg(QDir::toNativeSeparators(folder.path())),
            QString::fromUtf16(kBackupDialogTitle), PromptIcon::Warning);
    }
    return {};
}

} // namespace

QString AskBackupSavePath(QWidget* window)
{
    return AskBackupPath(window, QFileDialog::AcceptSave);
}

QString AskBackupOpenPath(QWidget* window)
{
    return AskBackupPath(window, QFileDialog::AcceptOpen);
}

void SaveBackupCommand(QWidget* window)
{
    const QString path = AskBackupSavePath(window);
    ExportProgressDialog progress(window, QObject::tr("Saving backup…"));
    // SaveBackup tells the user how it ended; the menu command has nothing to add.
    (void)SaveBackup(path, &progress);
}

void RestoreBackupCommand(ExpenseList& list, QWidget* window)
{
    const QString path = AskBackupOpenPath(window);
    ExportProgressDialog progress(window, QObject::tr("Restoring backup…"));
    // RestoreBackup tells the user how it ended and refreshes the list either way.
    (void)RestoreBackup(path, list, &progress);
}

} // namespace fdx
