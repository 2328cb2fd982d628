#include "entry/gui/PictureFolderWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace fdx {
namespace {

bool IsPictureName(const QString& name)
{
    return name.size() >= 5 && name.endsWith(QLatin1String(".JPG"), Qt::CaseInsensitive);
}

QStringList PicturesIn(const QDir& dir)
{
    QStringList paths;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        if (IsPictureName(file.fileName()))
            paths.append(file.filePath());
    }
    return paths;
}

bool CopyFlushed(const QString& from, const QString& to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    constexpr qint64 kChunk = 256 * 1024;
    bool copied = true;
    while (copied && !source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        copied = !chunk.isEmpty() && target.write(chunk) == chunk.size();
    }
    // On the disk before the source goes, so that a crash never loses both copies.
    if (copied && target.flush() && ::fsync(target.handle()) == 0)
        return true;
    target.remove();
    return false;
}

} // namespace

PictureFolderWatcher::PictureFolderWatcher(QString folder, QString targetPath)
    : m_folder(std::move(folder))
    , m_target(std::move(targetPath))
{
}

QStringList PictureFolderWatcher::listPictures() const
{
    const QDir dir(m_folder);
    QStringList paths = PicturesIn(dir);
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& subfolder : subfolders)
        paths += PicturesIn(QDir(dir.filePath(subfolder)));
    return paths;
}

void PictureFolderWatcher::takeSnapshot()
{
    m_snapshot.clear();
    for (const QString& path : listPictures())
        m_snapshot.insert(path.toUpper());
}

PictureFolderWatcher::Round PictureFolderWatcher::round()
{
    QString first;
    for (const QString& path : listPictures()) {
        if (!m_snapshot.contains(path.toUpper())) {
            first = path;
            break;
        }
    }
    if (first.isEmpty()) {
        m_candidate.clear();
        return Round::NothingNew;
    }
    if (first.compare(m_target, Qt::CaseInsensitive) == 0)
        return Round::Caught;

    // Linux lets a file be moved while its writer still writes; a picture counts as
    // finished only once its size and time stood still for a whole round.
    const QFileInfo info(first);
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    if (first != m_candidate || size != m_candidateSize || modified != m_candidateModified || size == 0) {
        m_candidate = first;
        m_candidateSize = size;
        m_candidateModified = modified;
        return Round::StillWriting;
    }
    return MovePicture(first, m_target) ? Round::Caught : Round::Failed;
}

bool MovePicture(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (std::rename(source.constData(), target.constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    if (!CopyFlushed(from, to))
        return false;
    // The copy is whole on the disk; a source that cannot be deleted stays behind as the
    // camera left it.
    QFile::remove(from);
    return true;
}

} // namespace fdx
