#pragma once

// Saving shares its texts and titles with the command line; the editor names them from there.
#include "entry/SaveMessages.h"

namespace fdx {

inline constexpr char16_t kEditorTitle[] = u"Fendrix Expense";

inline constexpr char16_t kWaitForImageText[] = u"Trying to load image: please wait.";
inline constexpr char16_t kDeleteReceiptFailedText[] = u"Unable to delete receipt.";
inline constexpr char16_t kDeleteReceiptTitle[] = u"Done";

} // namespace fdx
