/*
 * Tests the folder first and then whatever is at the path, ending with a trial open.
 */
#include "export/ReportOutputProbe.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fdx {

bool CanWriteReportTo(QStringView path)
{
    if (path.isEmpty())
        return false;
    const QString target = path.toString();
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return false;
    const QByteArray name = QFile::encodeName(target);
    struct stat info { };
    // Only a missing file passes here; another stat error, such as a denied lookup, means no.
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT;
    if (S_ISDIR(info.st_mode))
        return false;
    // O_NONBLOCK makes a FIFO without a reader fail at once instead of waiting.
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace fdx
