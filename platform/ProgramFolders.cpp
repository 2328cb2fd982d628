/*
 * Finds the program's and the user's folders through QStandardPaths and creates folders, reporting
 * any failure as plain E_FAIL.
 */
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace fdx {

namespace {

QString WithoutTrailingSlash(QString path)
{
    // Stopping at one character keeps the root: "/a//" becomes "/a", but "/" stays "/".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QString ProgramBaseFolder()
{
    return WithoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        + QStringLiteral("/fendrix-expense");
}

HRESULT EnsureProgramBaseFolder()
{
    return QDir().mkpath(ProgramBaseFolder()) ? S_OK : E_FAIL;
}

QString DocumentsFolder()
{
    return WithoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

HRESULT CreateFolderOneLevel(const QString& path)
{
    const QByteArray native = QFile::encodeName(WithoutTrailingSlash(path));
    if (::mkdir(native.constData(), 0777) == 0)
        return S_OK;
    // Saved at once, because the stat call below may overwrite errno.
    const int error = errno;
    struct stat info { };
    // stat follows symbolic links, so a link to a folder also counts as an existing folder.
    if (error == EEXIST && ::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return S_OK;
    return E_FAIL;
}

} // namespace fdx
