#pragma once

namespace fdx {

// The handset's tap-and-hold: a press kept this long without moving opens a menu instead of
// acting as a tap. Every list, field and window that offers such a menu waits this long.
inline constexpr int kHoldMilliseconds = 500;

} // namespace fdx
