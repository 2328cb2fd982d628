#pragma once

#include "platform/HResult.h"

namespace fdx {

// What saving an expense tells the user, the same in the editor and on the command line.

// The editor shows this for an empty description; left as it is, it is saved as empty.
inline constexpr char16_t kNoDescriptionText[] = u"[no description]";

inline constexpr char16_t kInvalidAmountText[] = u"Currency amount is in an invalid format.  Must be in xxxx.xx format.";
inline constexpr char16_t kUnableToSaveExpenseText[] = u"Unable to save expense.";
inline constexpr char16_t kStoreCategoryFailedText[] = u"Unable to store category name for future use.";
inline constexpr char16_t kStoreTypeFailedText[] = u"Unable to store type name for future use.";

inline constexpr char16_t kWarningTitle[] = u"Warning";
inline constexpr char16_t kFailedTitle[] = u"Failed";
inline constexpr char16_t kErrorTitle[] = u"Error";

// Each tells the user why the expense is not saved and returns E_FAIL.
[[nodiscard]] HRESULT FailInvalidAmount();
[[nodiscard]] HRESULT FailUnableToSave();

} // namespace fdx
