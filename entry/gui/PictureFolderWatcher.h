#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

namespace fdx {

// Finds the first new picture in the camera's folder and moves it to the target path. A
// picture is a file whose name has at least 5 characters and ends in ".JPG" in any case; the
// folder's subfolders count too, one level down, where camera programs often save
// ("Camera", "Webcam").
class PictureFolderWatcher {
public:
    enum class Round {
        NothingNew, // no new picture yet
        StillWriting, // a new picture whose size or time changed since the last round, or that is empty
        Caught, // the new picture is at the target path now
        Failed, // the new picture could not be moved
    };

    PictureFolderWatcher(QString folder, QString targetPath);

    // Remembers the pictures there are before the camera starts; they are never taken.
    void takeSnapshot();
    // One look at the folder.
    Round round();

    // Full paths, the folder's own pictures first, each folder in name order. A missing folder has none.
    QStringList listPictures() const;

private:
    QString m_folder;
    QString m_target;
    QSet<QString> m_snapshot; // upper-cased full paths
    QString m_candidate;
    qint64 m_candidateSize = -1;
    QDateTime m_candidateModified;
};

// Moves a file, across file systems too: a rename where it can be, else a copy that is
// flushed to the disk before the source is deleted. A failed copy leaves nothing at `to`.
bool MovePicture(const QString& from, const QString& to);

} // namespace fdx
