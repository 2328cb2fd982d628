#include "platform/AtomicFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fdx {

AtomicFile::AtomicFile(QString targetPath)
    : m_target(std::move(targetPath))
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

HRESULT AtomicFile::open()
{
    const QFileInfo info(m_target);
    m_tempPath = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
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
    }
    return S_OK;
}

HRESULT AtomicFile::commit()
{
    if (m_fd < 0)
        return FAILED(m_failure) ? m_failure : E_FAIL;
    // The data must be on the disk before the name points at it, or a crash right after the
    // rename could leave an empty record where a good one stood.
    if (::fsync(m_fd) != 0 || ::close(m_fd) != 0) {
        m_failure = HResultFromErrno(errno);
        m_fd = -1;
        discard();
        return m_failure;
    }
    m_fd = -1;
    if (::rename(m_tempPath.constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_failure = HResultFromErrno(errno);
        discard();
        return m_failure;
    }
    m_tempPath.clear();
    return S_OK;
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

} // namespace fdx
