#pragma once

#include "sync/FdxService.h"
#include "sync/service/ReceiptFields.h"

#include <string>

namespace fdx {

// The tagged text the program applies, one tag a line, in Windows-1252: the date as
// month/day/year, the amount, the vendor. A field the receipt did not give is sent with the
// expense's current value, so that every result applies and the expense leaves the pending
// state; an expense that has no vendor either gets the new-expense placeholder, as a result
// without one would not apply. Without a current expense such fields are left out.
std::string BuildRecognitionResult(const ReceiptFields& read, const FdxExpenseRecord* current);

} // namespace fdx
