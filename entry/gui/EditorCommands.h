#pragma once

namespace fdx {

// The editor's numbered commands besides its soft keys and the keypad's keys.
inline constexpr int kReceiptCommand = 1046;
inline constexpr int kDeleteReceiptCommand = 1047;
// The help balloon's "Dismiss": handled by nobody, so the key only closes the balloon.
inline constexpr int kDismissHelpCommand = 1025;
// The hold menus' entries.
inline constexpr int kAddAttendeesCommand = 219;
inline constexpr int kAddContactsCommand = 214;
inline constexpr int kPasteCommand = 221;
inline constexpr int kCutCommand = 222;

} // namespace fdx
