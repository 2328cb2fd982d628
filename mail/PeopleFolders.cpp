/*
 * Works out which folders hold contacts and calendars, and lists the files of a folder tree that
 * end in a given suffix. Both path functions go through FolderSetting and do not check that the
 * folder exists; FindFilesBelow does that before it walks the tree.
 */
#include "mail/PeopleFolders.h"

#include "settings/SettingsStore.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

namespace fdx {
namespace {

HRESULT FolderSetting(SettingId id, const QString& defaultName, QString& folder)
{
    // The store reads an empty text as none at all: either way the default folder applies.
    QString setting;
    if (SUCCEEDED(ReadText(id, setting)) && !setting.isEmpty()) {
        folder = setting;
        return S_OK;
    }
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a data folder the path would become "/contacts", at the root of the file system.
    if (dataHome.isEmpty())
        return E_FAIL;
    folder = dataHome + u'/' + defaultName;
    return S_OK;
}

} // namespace

HRESULT ContactsFolderPath(QString& folder)
{
    return FolderSetting(SettingId::ContactsFolder, QStringLiteral("contacts"), folder);
}

HRESULT CalendarFolderPath(QString& folder)
{
    return FolderSetting(SettingId::CalendarFolder, QStringLiteral("calendars"), folder);
}

HRESULT FindFilesBelow(const QString& folder, QStringView suffix, QStringList& files)
{
    files.clear();
    // QDirIterator finds nothing in a missing folder, which would look like an empty one.
    if (!QFileInfo(folder).isDir())
        return HResultFromErrno(ENOENT);
    QDirIterator it(folder, QDir::Files | QDir::Readable | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            files.append(path);
    }
    files.sort();
    return S_OK;
}

} // namespace fdx
