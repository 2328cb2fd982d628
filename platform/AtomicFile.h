#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fdx {

// Replaces a file as a whole. The bytes go to an unnamed file in the target's folder
// (O_TMPFILE), are flushed to the disk, and only then does the file get a sibling temporary
// name (".<name>.XXXXXX", which no enumeration of ours takes for a real file) that is renamed
// over the target; a target that does not exist yet is given the file directly. Until
// commit() succeeds the target keeps its old contents, and a write that is killed leaves no
// name behind, but for a kill between the temporary name and the rename of a replaced file.
// On a file system without unnamed files the named temporary file is made at once. A writer
// holds a lock on its temporary file while it lives, so RemoveStaleTemporaries can tell a
// leftover from a live write. A failed or abandoned write removes what it made.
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
    // as the temporaries are whose writer's lock is gone (where the file system cannot lock,
    // those whose last change is at least an hour old). A file a live write still holds, in
    // this program or another, is left alone. A missing
    // folder holds no leftovers; a folder that cannot be read and a file that cannot be removed
    // are named on standard error, and the first such failure is the result.
    [[nodiscard]] static HRESULT RemoveStaleTemporaries(const QString& folder);
    // The same for the temporaries of `target` alone, beside it: a folder that is not ours
    // (reports, backups) may hold other programs' files of a similar pattern.
    [[nodiscard]] static HRESULT RemoveStaleTemporariesOf(const QString& target);

    // Whether a name in a folder is one this class gives its temporary files.
    static bool IsTemporaryName(const char* name);

    // Tests: with false, open() makes the named temporary file at once, as on a file system
    // without unnamed files.
    static void SetUnnamedFilesForTesting(bool enabled);

private:
    [[nodiscard]] HRESULT openUnnamed(bool& unsupported);
    [[nodiscard]] HRESULT openNamed();
    [[nodiscard]] HRESULT linkUnnamed(bool& placed);
    [[nodiscard]] static HRESULT RemoveLeftovers(const QString& folder, const QByteArray& prefix);
    void discard();
    void StartWriteBack();

    static constexpr std::uint64_t kWriteBackPiece = 8 * 1024 * 1024;

    QString m_target;
    QByteArray m_folder;
    QByteArray m_tempPath; // empty while the file has no name
    int m_fd = -1;
    HRESULT m_failure = S_OK;
    std::uint64_t m_written = 0;
    std::uint64_t m_writeBackStart = 0;
};

} // namespace fdx
