/*
 * Holds the editor's window title, placeholder text, messages and message titles as UTF-16
 * constants, which the code using them turns into strings with QString::fromUtf16.
 */
#pragma once

namespace fdx {

inline constexpr char16_t kImageEditorTitle[] = u"Image Editor";
inline constexpr char16_t kImageLoadingText[] = u"(Image Loading)";
inline constexpr char16_t kUnableToSaveImage[] = u"Unable to save image";
inline constexpr char16_t kOrientationQuestion[] = u"Orientation change not supported during receipt editing.  Receipt editor "
                                                   u"will now close.  Save changes (yes) or discard changes (no).";
inline constexpr char16_t kWarningTitle[] = u"Warning";
inline constexpr char16_t kErrorTitle[] = u"Error";

} // namespace fdx
