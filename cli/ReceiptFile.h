#pragma once

#include "platform/HResult.h"
#include "platform/MallocBlock.h"

#include <QString>

#include <cstdint>

namespace fdx::cli {

// A receipt picture taken from a file as the editor imports one: read whole and taken in as
// every receipt is (TakeInReceiptPicture), then written with its record.
class ReceiptFile {
public:
    // Shows the reason of a failure itself.
    [[nodiscard]] HRESULT load(const QString& path);
    // None (null, 0) until a picture is loaded.
    const std::uint8_t* bytes() const { return m_bytes.get(); }
    std::uint32_t length() const { return m_length; }

private:
    MallocBlock m_bytes;
    std::uint32_t m_length = 0;
};

} // namespace fdx::cli
