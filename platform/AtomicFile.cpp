#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fdx {

namespace {

std::atomic<bool> g_unnamedFiles { true };

// The letters mkostemp puts in place of "XXXXXX"; a linked unnamed file gets its name from
// the same letters, so that one pattern covers every temporary of ours.
constexpr char kSuffixLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 6;
constexpr int kNameAttempts = 100;
// Only where a file system cannot lock files does the age of a leftover tell that its writer
// is gone; a live write changes its file far more often than this.
constexpr std::time_t kStaleAfterSeconds = 60 * 60;

bool IsSuffixLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

QByteArray TemporaryPath(const QByteArray& folder, const QString& target, const char* suffix)
{
    return folder + "/." + QFile::encodeName(QFileInfo(target).fileName()) + '.' + suffix;
}

QByteArray RandomSuffix()
{
    QByteArray suffix(kSuffixLength, '\0');
    for (char& c : suffix)
        c = kSuffixLetters[QRandomGenerator::global()->bounded(int(sizeof kSuffixLetters - 1))];
    return suffix;
}

// The kernel lacks O_TMPFILE (EISDIR, as the flag includes O_DIRECTORY), or the file system
// does (EOPNOTSUPP); the named file still works there.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR;
}

struct CloseFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

QByteArray ProcPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// The writer holds a lock on its file for as long as it lives, and the kernel drops the lock
// with the process, so a temporary that can be locked has no writer left, however young.
void HoldWhileWriting(int fd)
{
    // A file system that cannot lock leaves the clean-up to the file's age.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
}

enum class Writer { Gone, Alive, Unknown };

Writer WriterOf(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Writer::Unknown;
    const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
    const int error = errno;
    ::close(fd);
    if (locked == 0)
        return Writer::Gone;
    return error == EWOULDBLOCK ? Writer::Alive : Writer::Unknown;
}

// Links the complete unnamed file to `path`; linkat never replaces a file that is there.
int LinkUnnamedTo(int fd, const QByteArray& path)
{
    int linked = ::linkat(fd, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH);
    if (linked != 0 && errno != EEXIST)
        linked = ::linkat(AT_FDCWD, ProcPath(fd).constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW);
    return linked;
}

// A rename is kept over a crash only once the folder itself is on the disk. A file system
// that cannot sync a folder says EINVAL, and there the rename is all there is.
HRESULT SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return HResultFromErrno(errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    return synced == 0 || error == EINVAL ? S_OK : HResultFromErrno(error);
}

} // namespace

AtomicFile::AtomicFile(QString targetPath)
    : m_target(std::move(targetPath))
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::SetUnnamedFilesForTesting(bool enabled)
{
    g_unnamedFiles = enabled;
}

HRESULT AtomicFile::open()
{
    m_folder = QFile::encodeName(QFileInfo(m_target).path());
    if (g_unnamedFiles) {
        bool unsupported = false;
        const HRESULT hr = openUnnamed(unsupported);
        if (!unsupported)
            return hr;
    }
    return openNamed();
}

HRESULT AtomicFile::openUnnamed(bool& unsupported)
{
    // The mode is the usual one for a new file: O_TMPFILE applies the umask as any open does.
    m_fd = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        const int error = errno;
        unsupported = NoUnnamedFiles(error);
        if (!unsupported)
            m_failure = HResultFromErrno(error);
        return HResultFromErrno(error);
    }
    // Without CAP_DAC_READ_SEARCH an unnamed file can be given a name only through
    // /proc/self/fd; where that is missing, the named file is the safe choice.
    if (::faccessat(AT_FDCWD, ProcPath(m_fd).constData(), F_OK, AT_SYMLINK_NOFOLLOW) != 0) {
        ::close(m_fd);
        m_fd = -1;
        unsupported = true;
        return E_FAIL;
    }
    HoldWhileWriting(m_fd);
    return S_OK;
}

HRESULT AtomicFile::openNamed()
{
    m_tempPath = TemporaryPath(m_folder, m_target, "XXXXXX");
    m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_failure = HResultFromErrno(errno);
        m_tempPath.clear();
        return m_failure;
    }
    // mkostemp creates the file for its owner only; a record file gets the usual mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
    HoldWhileWriting(m_fd);
    return S_OK;
}

HRESULT AtomicFile::write(const void* data, std::size_t length)
{
    if (m_fd < 0)
        return FAILED(m_failure) ? m_failure : E_FAIL;
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t written = ::write(m_fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            m_failure = HResultFromErrno(errno);
            discard();
            return m_failure;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
        m_written += static_cast<std::uint64_t>(written);
    }
    StartWriteBack();
    return S_OK;
}

// A large file (a backup, a report) is handed to the disk in pieces as it grows, so that the
// flush before it takes its name waits only for the last piece. Only a start: the flush in
// commit() still waits for every byte, so a failing hint costs time, never durability.
void AtomicFile::StartWriteBack()
{
    if (m_written - m_writeBackStart < kWriteBackPiece)
        return;
    (void)::sync_file_range(
        m_fd, static_cast<off_t>(m_writeBackStart), static_cast<off_t>(m_written - m_writeBackStart), SYNC_FILE_RANGE_WRITE);
    m_writeBackStart = m_written;
}

// A target that does not exist yet gets the complete file under its own name at once, so there
// is no moment at which a kill leaves a temporary name behind. An existing target cannot be
// replaced by linking (linkat never overwrites), so the file is linked to a temporary name of
// its own and renamed from there like a named one; a kill between the two leaves that file,
// which its released lock gives away to the next clean-up.
HRESULT AtomicFile::linkUnnamed(bool& placed)
{
    const QByteArray target = QFile::encodeName(m_target);
    if (LinkUnnamedTo(m_fd, target) == 0) {
        placed = true;
        return S_OK;
    }
    if (errno != EEXIST)
        return HResultFromErrno(errno);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray path = TemporaryPath(m_folder, m_target, RandomSuffix().constData());
        if (LinkUnnamedTo(m_fd, path) == 0) {
            m_tempPath = path;
            return S_OK;
        }
        if (errno != EEXIST)
            return HResultFromErrno(errno);
    }
    return HResultFromErrno(EEXIST);
}

HRESULT AtomicFile::commit()
{
    if (m_fd < 0)
        return FAILED(m_failure) ? m_failure : E_FAIL;
    // The data must be on the disk before the name points at it, or a crash right after the
    // rename could leave an empty record where a good one stood.
    if (::fsync(m_fd) != 0) {
        m_failure = HResultFromErrno(errno);
        discard();
        return m_failure;
    }
    bool placed = false;
    if (m_tempPath.isEmpty()) {
        m_failure = linkUnnamed(placed);
        if (FAILED(m_failure)) {
            discard();
            return m_failure;
        }
    }
    if (placed) {
        const int closed = ::close(m_fd);
        m_fd = -1;
        m_failure = closed != 0 ? HResultFromErrno(errno) : SyncFolder(m_folder);
        return m_failure;
    }
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0 || ::rename(m_tempPath.constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_failure = HResultFromErrno(errno);
        discard();
        return m_failure;
    }
    m_tempPath.clear();
    m_failure = SyncFolder(m_folder);
    return m_failure;
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(m_tempPath.constData());
        m_tempPath.clear();
    }
}

// "." + the target's name (at least one character) + "." + six suffix letters.
bool AtomicFile::IsTemporaryName(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length < 1 + 1 + 1 + kSuffixLength || name[0] != '.' || name[length - kSuffixLength - 1] != '.')
        return false;
    for (std::size_t i = length - kSuffixLength; i < length; ++i) {
        if (!IsSuffixLetter(name[i]))
            return false;
    }
    return true;
}

HRESULT AtomicFile::RemoveStaleTemporaries(const QString& folder)
{
    return RemoveLeftovers(folder, QByteArray());
}

HRESULT AtomicFile::RemoveStaleTemporariesOf(const QString& target)
{
    const QFileInfo info(target);
    return RemoveLeftovers(info.path(), "." + QFile::encodeName(info.fileName()) + ".");
}

// Leftovers in `folder` whose names, when `prefix` is given, start with it.
HRESULT AtomicFile::RemoveLeftovers(const QString& folder, const QByteArray& prefix)
{
    const QByteArray native = QFile::encodeName(folder);
    const std::unique_ptr<DIR, CloseFolder> dir(::opendir(native.constData()));
    if (!dir) {
        const int error = errno;
        if (error == ENOENT)
            return S_OK;
        std::fprintf(stderr, "fendrix-expense: cannot look for leftover temporary files in %s: %s\n", native.constData(),
            std::strerror(error));
        return HResultFromErrno(error);
    }
    const std::time_t now = std::time(nullptr);
    HRESULT result = S_OK;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!AtomicFile::IsTemporaryName(entry->d_name)
            || (!prefix.isEmpty()
                && (std::strncmp(entry->d_name, prefix.constData(), std::size_t(prefix.size())) != 0
                    || std::strlen(entry->d_name) != std::size_t(prefix.size()) + kSuffixLength)))
            continue;
        // A file gone since the listing was removed by someone else, which is just as good.
        struct stat info { };
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        const Writer writer = WriterOf(::dirfd(dir.get()), entry->d_name);
        if (writer == Writer::Alive || (writer == Writer::Unknown && now - info.st_mtime < kStaleAfterSeconds))
            continue;
        if (::unlinkat(::dirfd(dir.get()), entry->d_name, 0) != 0 && errno != ENOENT) {
            const int error = errno;
            std::fprintf(stderr, "fendrix-expense: cannot remove the leftover temporary file %s/%s: %s\n", native.constData(),
                entry->d_name, std::strerror(error));
            if (SUCCEEDED(result))
                result = HResultFromErrno(error);
        }
    }
    return result;
}

} // namespace fdx
