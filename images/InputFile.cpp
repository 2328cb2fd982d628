/*
 * Reads regular files through a C stream, reporting failures as HRESULTs. Opening goes through a
 * descriptor first, so that the file's type is checked on the very file that was opened, before
 * the stream takes it over. Size queries and reads then use that stream until it is closed, after
 * which the object can open another file.
 */
#include "images/InputFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace fdx {

namespace {

bool FileSize(std::FILE* stream, std::uint64_t& size)
{
    struct stat info { };
    if (::fstat(::fileno(stream), &info) != 0)
        return false;
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

} // namespace

InputFile::~InputFile()
{
    // Nothing was written, so a failing close here loses nothing.
    if (m_stream)
        std::fclose(m_stream);
}

HRESULT InputFile::OpenInputFile(QStringView path)
{
    if (isOpen() || path.isEmpty())
        return E_FAIL;
    const QByteArray path8 = QFile::encodeName(path.toString());
    // Non-blocking, so that opening a pipe never waits for a writer; a regular file reads
    // the same either way.
    const int fd = ::open(path8.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return HResultFromErrno(errno);
    struct stat info { };
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    // The error is already saved, since close may overwrite errno. Until fdopen succeeds the
    // descriptor has no other owner and must be closed by hand.
    if (error != 0) {
        ::close(fd);
        return HResultFromErrno(error);
    }
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        error = errno;
        ::close(fd);
        return HResultFromErrno(error);
    }
    m_stream = stream;
    return S_OK;
}

HRESULT InputFile::GetInputFileSize(std::uint32_t& size) const
{
    std::uint64_t bytes = 0;
    if (!m_stream)
        return E_FAIL;
    if (!FileSize(m_stream, bytes))
        return HResultFromErrno(errno);
    // On this and the earlier failures `size` keeps the caller's value.
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        return HResultFromErrno(EFBIG);
    size = static_cast<std::uint32_t>(bytes);
    return S_OK;
}

HRESULT InputFile::ReadInputFile(void* buffer, std::uint32_t length)
{
    if (!m_stream || (length != 0 && !buffer))
        return E_FAIL;
    if (length == 0)
        return S_OK;
    std::uint64_t size = 0;
    const long position = std::ftell(m_stream);
    if (position < 0 || !FileSize(m_stream, size))
        return HResultFromErrno(errno);
    // The sum is 64-bit and cannot wrap. In a 100-byte file at position 90, a request for 10 bytes
    // passes and one for 11 fails with the position unchanged.
    if (size < static_cast<std::uint64_t>(position) + length)
        return E_FAIL;
    // The file may shrink after the size check; such a short read sets no stream error and gives
    // E_FAIL.
    if (std::fread(buffer, 1, length, m_stream) != length)
        return std::ferror(m_stream) ? HResultFromErrno(errno) : E_FAIL;
    return S_OK;
}

HRESULT InputFile::CloseInputFile()
{
    if (!m_stream)
        return S_OK;
    const int result = std::fclose(m_stream);
    // Cleared even when fclose fails, because the stream is gone either way and the destructor
    // must not close it again.
    m_stream = nullptr;
    return result == 0 ? S_OK : E_FAIL;
}

} // namespace fdx
