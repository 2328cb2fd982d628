#pragma once

#include "core/ExpenseList.h"
#include "platform/HResult.h"

#include <QString>

namespace fdx {

// Fills the collection with every record file of the data folder and builds the list from it,
// with the list's own criteria. Touches no widget, so it may run on a worker thread while the
// splash is painted. A failure comes with one line in `failure` saying why, naming the record
// file that could not be read where there is one.
[[nodiscard]] HRESULT LoadExpenses(ExpenseCollection& collection, ExpenseList& list, QString& failure);

} // namespace fdx
