/*
 * Turns two text settings into a program, its arguments and a folder, with a fallback for each
 * setting that is unreadable or blank. If the command gives no words and none of the known
 * programs is found, the program and arguments stay empty.
 */
#include "entry/gui/CameraSetup.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace fdx {

CameraSetup ReadCameraSetup()
{
    CameraSetup setup;
    QString command;
    // An unreadable setting counts as empty: the usual camera is tried.
    if (FAILED(ReadText(SettingId::CameraCommand, command)))
        command.clear();
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty()) {
        for (const char* program : kCameraPrograms) {
            const QString found = QStandardPaths::findExecutable(QLatin1String(program));
            if (!found.isEmpty()) {
                words = QStringList { found };
                break;
            }
        }
    }
    if (!words.isEmpty()) {
        // From the words cam, -w and 5, cam becomes the program and -w and 5 stay as arguments.
        setup.program = words.takeFirst();
        setup.arguments = words;
    }

    QString folder;
    if (FAILED(ReadText(SettingId::CameraFolder, folder)) || folder.trimmed().isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    setup.folder = QDir::cleanPath(folder);
    return setup;
}

} // namespace fdx
