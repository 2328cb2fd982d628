#pragma once

namespace fdx {

// The commands of a full-window dialog's two soft keys: "Cancel" on the left, "Submit" on
// the right.
inline constexpr int kCancelCommand = 40003;
inline constexpr int kSubmitCommand = 114;

} // namespace fdx
