#pragma once

#include "platform/HResult.h"

#include <QString>

#include <cstdint>

namespace fdx {

// The platform's binary GUID layout: u32, u16, u16 little-endian, then 8 bytes as they are.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};

    friend bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

// A new random GUID.
[[nodiscard]] HRESULT CreateGuid(Guid& guid);

// Registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case, 38 characters.
QString GuidToRegistryForm(const Guid& guid);

} // namespace fdx
