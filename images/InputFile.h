#pragma once

#include "platform/HResult.h"

#include <QStringView>

#include <cstdint>
#include <cstdio>

namespace fdx {

// A binary file read from its start: open, ask its size, read exact lengths, close. The
// path is opened in the file system's 8-bit encoding (QFile::encodeName). Only regular
// files open, so that a folder or a pipe picked by mistake fails at once instead of
// blocking or reading nonsense. A file still open when the object goes is closed then.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();

    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Fails with the system error of the open, or E_FAIL when a file is already open.
    [[nodiscard]] HRESULT OpenInputFile(QStringView path);
    bool isOpen() const { return m_stream != nullptr; }

    // The size of the open file; one that does not fit in 32 bits fails.
    [[nodiscard]] HRESULT GetInputFileSize(std::uint32_t& size) const;

    // Reads exactly `length` bytes from the current position; fails without reading when
    // fewer than that remain.
    [[nodiscard]] HRESULT ReadInputFile(void* buffer, std::uint32_t length);

    // Closing with nothing open succeeds; a failed close gives E_FAIL.
    [[nodiscard]] HRESULT CloseInputFile();

private:
    std::FILE* m_stream = nullptr;
};

} // namespace fdx
