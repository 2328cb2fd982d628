#pragma once

#include "platform/AtomicFile.h"
#include "platform/HResult.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

namespace fdx {

// The output of a document or archive. On a path, the bytes go to a temporary file beside
// it that replaces the path only when CloseOutputFile succeeds, so a failed export never
// leaves a truncated file where the previous one stood. On a device (tests, pipes), the
// bytes go straight to it. In memory, they are appended to a byte vector the caller keeps,
// so that a piece of a document can be made away from the file and written there later.
// The position counts the bytes written so far.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    [[nodiscard]] HRESULT OpenOutputFile(QStringView path);
    // Writes to a device that stays owned by the caller and open after closing.
    [[nodiscard]] HRESULT OpenOutputDevice(QIODevice* device);
    // Appends to `bytes`, which stays owned by the caller and keeps what it held before.
    [[nodiscard]] HRESULT OpenOutputMemory(std::vector<char>& bytes);

    bool isOpen() const { return m_file || m_device || m_memory; }
    std::uint64_t position() const { return m_position; }

    // One write of every byte; fails when nothing is open or the write is short.
    [[nodiscard]] HRESULT WriteBytes(const void* data, std::size_t length);
    // The code units as little-endian bytes, without terminator or byte-order mark.
    [[nodiscard]] HRESULT WriteWideText(QStringView text);

    // Puts the file in place. Closing twice, or with nothing open, succeeds and does nothing.
    [[nodiscard]] HRESULT CloseOutputFile();
    // Drops what was written; the path keeps what it held before.
    void DiscardOutputFile();

private:
    [[nodiscard]] HRESULT writeToFile(const char* bytes, std::size_t length);
    [[nodiscard]] HRESULT writeToMemory(const char* bytes, std::size_t length);
    [[nodiscard]] HRESULT flushBuffer();

    std::unique_ptr<AtomicFile> m_file;
    // Documents are written in many small pieces; a file gets them in large writes.
    std::vector<char> m_buffer;
    QIODevice* m_device = nullptr;
    std::vector<char>* m_memory = nullptr;
    std::uint64_t m_position = 0;
    bool m_failed = false;
};

} // namespace fdx
