#pragma once

#include "core/ExpenseRecord.h"
#include "entry/ForeignAmount.h"
#include "platform/HResult.h"
#include "settings/Money.h"

#include <QStringView>

#include <cstdint>

namespace fdx {

// The steps of saving an expense that the editor and the command line share. Each caller reads
// its own fields and takes them through these steps in this order, stopping at the first
// failure; every failure has already been told to the user.

// The texts into the record; the placeholder description is saved as empty.
void SetExpenseTexts(ExpenseRecord& record, QStringView vendor, QStringView field1, QStringView field2, QStringView description);

// The typed amount as an amount of money; text that is no amount is reported.
[[nodiscard]] HRESULT ReadTypedAmount(QStringView typed, MoneyAmount& amount);

// The amount read from `typed` in the home currency: kept when `currency` is the home one,
// otherwise converted with the stored rate once the user has accepted the conversion. No
// currency fails.
[[nodiscard]] HRESULT ToHomeCurrency(
    QStringView currency, QStringView typed, const ConfigureRate& configure, MoneyAmount& amount);

// Remembers field 1 and field 2 in their value lists, where a failure only warns, and rewrites
// the record's file, keeping the receipt it holds; a record that cannot be written is
// reported. For an expense whose file exists already (the editor creates it first).
[[nodiscard]] HRESULT SaveExpense(ExpenseRecord& record);

// The same for an expense that has no file yet: the record gets a new id and the record
// header, and is written once, whole, with its receipt (`length` 0: none), so that a failed
// or interrupted save leaves either the whole expense or nothing.
[[nodiscard]] HRESULT SaveNewExpense(ExpenseRecord& record, const std::uint8_t* receipt, std::uint32_t length);

} // namespace fdx
