#pragma once

#include <cstdint>

namespace fdx {

// A file version: the four 16-bit numbers of a version block.
struct ProgramVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;
    std::uint16_t revision = 0;

    friend bool operator==(const ProgramVersion&, const ProgramVersion&) = default;
};

// Whether the loaded library (a dlopen handle) exports a version block "VS_VERSION_INFO"
// with the block's signature and exactly these four numbers.
bool ServiceVersionMatches(void* library, const ProgramVersion& version);

} // namespace fdx
