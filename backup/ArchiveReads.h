#pragma once

#include "platform/HResult.h"

#include <QIODevice>

#include <cstdint>

namespace fdx {

// Fields of the ZIP application note's records, all little-endian.
inline std::uint16_t Read16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t Read32(const unsigned char* bytes)
{
    return Read16(bytes) | static_cast<std::uint32_t>(Read16(bytes + 2)) << 16;
}

inline std::uint64_t Read64(const unsigned char* bytes)
{
    return Read32(bytes) | static_cast<std::uint64_t>(Read32(bytes + 4)) << 32;
}

// Exactly `length` bytes at `offset`, or E_FAIL.
[[nodiscard]] inline HRESULT ReadAt(QIODevice& archive, std::uint64_t offset, void* buffer, qint64 length)
{
    if (offset > static_cast<std::uint64_t>(archive.size()) || !archive.seek(static_cast<qint64>(offset))
        || archive.read(static_cast<char*>(buffer), length) != length)
        return E_FAIL;
    return S_OK;
}

} // namespace fdx
