#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <QString>
#include <QStringList>

namespace fdx {

class ExpenseCollection;

inline constexpr char16_t kDeleteFromCacheFailedText[]
    = u"Unable to delete expense from cache.  Expense may re-appear when application is next started.";
inline constexpr char16_t kNewRecordVendor[] = u"[T.B.D.]";

// The data folder seen as a set of expenses: one record file per expense, named after its
// id in registry form with the extension ".xp2".
[[nodiscard]] HRESULT RecordPathFor(const ExpenseId& id, QString& path);

// Full paths of every record file, in the order the folder lists them. A missing data folder
// gives no paths; a ".xp2" name without "{" and "}" fails the whole enumeration. A name that is
// not a regular file (a folder, a symbolic link to nothing) is skipped with a line on standard
// error.
[[nodiscard]] HRESULT EnumerateRecordFiles(QStringList& paths);

// Removes from the data and Temp folders the temporary files of writes that were killed before
// they were complete (AtomicFile::RemoveStaleTemporaries); what could not be done is named on
// standard error, and the first failure is the result.
[[nodiscard]] HRESULT RemoveStaleTemporaryFiles();

// Writes a new record with vendor "[T.B.D.]" and today's date.
[[nodiscard]] HRESULT CreateExpenseRecord(ExpenseId& id);

// Removes the expense from the collection, deletes its file and its sync flag. Fails only
// when the collection has no such expense; a file that cannot be deleted is reported to
// the user, and the expense is still gone for this run.
[[nodiscard]] HRESULT DeleteExpense(ExpenseCollection& collection, const ExpenseId& id);

} // namespace fdx
