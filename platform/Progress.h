#pragma once

#include <cstdint>

namespace fdx {

// Told how far a long export or backup has got, so the window or the terminal can show it.
// The work itself goes on on the caller's thread.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void advance(std::uint32_t done, std::uint32_t total) = 0;
};

} // namespace fdx
