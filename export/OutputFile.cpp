/*
 * Sends a stream of bytes to one of three sinks, a path, a device or a byte vector, of which at
 * most one is open at a time. Opening sets the sink, WriteBytes routes each piece to it, and only
 * the path goes through m_buffer. A failed write sets m_failed, which stays until the output is
 * closed or discarded, so one lost piece makes the close fail even if later writes succeed.
 */
#include "export/OutputFile.h"

#include <QIODevice>

#include <new>

namespace fdx {

namespace {
constexpr std::size_t kBufferBytes = 64 * 1024;
}

OutputFile::~OutputFile()
{
    DiscardOutputFile();
}

HRESULT OutputFile::OpenOutputFile(QStringView path)
{
    if (isOpen() || path.isEmpty())
        return E_FAIL;
    // A report or backup killed while it replaced this file may have left its new contents
    // under a temporary name; the next write of the file clears them. One that cannot be
    // removed is named on standard error and keeps nobody from writing the file anew.
    (void)AtomicFile::RemoveStaleTemporariesOf(path.toString());
    auto file = std::make_unique<AtomicFile>(path.toString());
    if (FAILED(file->open()))
        return E_FAIL;
    // Set only once open() has succeeded, so after a failure isOpen() stays false and another open
    // can be tried.
    m_file = std::move(file);
    m_buffer.reserve(kBufferBytes);
    m_position = 0;
    m_failed = false;
    return S_OK;
}

HRESULT OutputFile::OpenOutputDevice(QIODevice* device)
{
    if (isOpen() || !device || !device->isWritable())
        return E_FAIL;
    m_device = device;
    m_position = 0;
    m_failed = false;
    return S_OK;
}

HRESULT OutputFile::OpenOutputMemory(std::vector<char>& bytes)
{
    if (isOpen())
        return E_FAIL;
    m_memory = &bytes;
    m_position = 0;
    m_failed = false;
    return S_OK;
}

HRESULT OutputFile::WriteBytes(const void* data, std::size_t length)
{
    if (!isOpen() || (length != 0 && !data))
        return E_FAIL;
    if (length == 0)
        return S_OK;
    const char* bytes = static_cast<const char*>(data);
    bool written = false;
    if (m_file)
        written = SUCCEEDED(writeToFile(bytes, length));
    else if (m_memory)
        written = SUCCEEDED(writeToMemory(bytes, length));
    else
        written = m_device->write(bytes, static_cast<qint64>(length)) == static_cast<qint64>(length);
    if (!written) {
        m_failed = true;
        return E_FAIL;
    }
    m_position += length;
    return S_OK;
}

HRESULT OutputFile::WriteWideText(QStringView text)
{
    if (!isOpen())
        return E_FAIL;
    // UTF-16 in memory is already little-endian on every machine this builds for.
    return WriteBytes(text.utf16(), static_cast<std::size_t>(text.size()) * 2);
}

HRESULT OutputFile::CloseOutputFile()
{
    HRESULT hr = m_failed ? E_FAIL : S_OK;
    if (m_file) {
        // After a failed write neither the flush nor the commit runs, and m_file is let go without
        // replacing the path.
        if (SUCCEEDED(hr))
            hr = flushBuffer();
        if (SUCCEEDED(hr))
            hr = m_file->commit();
        m_file.reset();
        m_buffer.clear();
    }
    m_device = nullptr;
    m_memory = nullptr;
    m_failed = false;
    return FAILED(hr) ? E_FAIL : S_OK;
}

HRESULT OutputFile::writeToFile(const char* bytes, std::size_t length)
{
    // Flushing first keeps the order when a large piece bypasses the buffer. With 65,000 bytes
    // waiting, 1,000 more would make 66,000, over 65,536, so the 65,000 go out and the 1,000 are
    // buffered.
    if (m_buffer.size() + length > kBufferBytes && FAILED(flushBuffer()))
        return E_FAIL;
    if (length >= kBufferBytes)
        return m_file->write(bytes, length);
    m_buffer.insert(m_buffer.end(), bytes, bytes + length);
    return S_OK;
}

HRESULT OutputFile::writeToMemory(const char* bytes, std::size_t length)
{
    try {
        m_memory->insert(m_memory->end(), bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT OutputFile::flushBuffer()
{
    if (m_buffer.empty())
        return S_OK;
    const HRESULT hr = m_file->write(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    return hr;
}

// m_position survives this, as it does a close; only the next open sets it back to zero.
void OutputFile::DiscardOutputFile()
{
    m_file.reset();
    m_buffer.clear();
    m_device = nullptr;
    m_memory = nullptr;
    m_failed = false;
}

} // namespace fdx
