#pragma once

#include "core/ExpenseRecord.h"

#include <QString>

namespace fdx {

// The three texts of a list row, shared by the model and the row painter so both show the
// same thing.

// The vendor, or "[T.B.D.]" for an expense that has none yet.
QString RowVendorText(const ExpenseRecord& record);

// The amount in the user's currency format; empty when it cannot be formatted.
QString RowAmountText(const ExpenseRecord& record);

// Month, day and four-digit year as "12/22/2026".
QString RowDateText(const ExpenseRecord& record);

// The row as a screen reader says it: "Hotel Adlon, $20.29, 12/23/2026".
QString RowSpokenText(const ExpenseRecord& record);

} // namespace fdx
