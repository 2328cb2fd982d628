#pragma once

namespace fdx {

inline constexpr char16_t kEditorTitle[] = u"Fendrix Expense";
// Stands in for an empty description, and is saved as empty when left as it is.
inline constexpr char16_t kNoDescriptionText[] = u"[no description]";

inline constexpr char16_t kWaitForImageText[] = u"Trying to load image: please wait.";
inline constexpr char16_t kDeleteReceiptFailedText[] = u"Unable to delete receipt.";
inline constexpr char16_t kDeleteReceiptTitle[] = u"Done";
inline constexpr char16_t kStoreCategoryFailedText[] = u"Unable to store category name for future use.";
inline constexpr char16_t kStoreTypeFailedText[] = u"Unable to store type name for future use.";
inline constexpr char16_t kInvalidAmountText[] = u"Currency amount is in an invalid format.  Must be in xxxx.xx format.";

inline constexpr char16_t kWarningTitle[] = u"Warning";
inline constexpr char16_t kFailedTitle[] = u"Failed";
inline constexpr char16_t kErrorTitle[] = u"Error";

} // namespace fdx
