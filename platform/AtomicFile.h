#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace fdx {

// Replaces a file as a whole. The bytes go to an unnamed file in the target's folder
// (O_TMPFILE), are flushed to the disk, and only then does the file get a sibling temporary
// name (".<name>.XXXXXX", which no enumeration of ours takes for a real file) that is renamed
// over the target. Until commit() succeeds the target keeps its old contents, and a write
// that is killed leaves no name behind. On a file system without unnamed files the named
// temporary file is made at once; a write killed there leaves it behind, and
// RemoveStaleTemporaries clears it later. A failed or abandoned write removes what it made.
class AtomicFile {
public:
    explicit AtomicFile(QString targetPath);
    ~AtomicFile();

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    [[nodiscard]] HRESULT open();
    [[nodiscard]] HRESULT write(const void* data, std::size_t length);
    [[nodiscard]] HRESULT commit();

    // Removes the leftovers of writes that never finished from `folder`: regular files named
    // as the temporaries are, whose last change is at least an hour old. A live write changes
    // its file far more often than that, so such a file has no writer left; a younger one is
    // left alone, as it may belong to a write still running in another program. A missing
    // folder holds no leftovers; a folder that cannot be read and a file that cannot be removed
    // are named on standard error, and the first such failure is the result.
    [[nodiscard]] static HRESULT RemoveStaleTemporaries(const QString& folder);

    // Tests: with false, open() makes the named temporary file at once, as on a file system
    // without unnamed files.
    static void SetUnnamedFilesForTesting(bool enabled);

private:
    [[nodiscard]] HRESULT openUnnamed(bool& unsupported);
    [[nodiscard]] HRESULT openNamed();
    [[nodiscard]] HRESULT linkUnnamed();
    void discard();

    QString m_target;
    QByteArray m_folder;
    QByteArray m_tempPath; // empty while the file has no name
    int m_fd = -1;
    HRESULT m_failure = S_OK;
};

} // namespace fdx
