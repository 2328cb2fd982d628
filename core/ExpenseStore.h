#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <dirent.h>
#include <string>
#include <vector>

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

// The same listing one name at a time, with the folder once: a load of many files needs no
// path of its own for each. It also notes whether the folder may hold the temporary file of
// an interrupted write (a name like one was seen, or the folder could not be read), so that
// the search for leftovers reads the folder a second time only then.
class RecordFolderReader {
public:
    RecordFolderReader() = default;
    ~RecordFolderReader();
    RecordFolderReader(const RecordFolderReader&) = delete;
    RecordFolderReader& operator=(const RecordFolderReader&) = delete;

    // Fails only when the data folder has no name; a missing folder lists nothing.
    [[nodiscard]] HRESULT open();
    // The next record file's name, valid until the next call; nullptr at the end or at a name
    // that fails the listing (then result() fails).
    const char* next(std::size_t& length);
    HRESULT result() const { return m_result; }
    // The folder, ending in "/", and its descriptor for openat (-1 when it is not there).
    const QString& path() const { return m_path; }
    int descriptor() const;
    bool mayHoldTemporaries() const { return m_mayHoldTemporaries; }

private:
    QString m_path;
    DIR* m_folder = nullptr;
    HRESULT m_result = S_OK;
    bool m_mayHoldTemporaries = false;
};

// Names of listed files one after the other in one block, so that a large folder costs no
// heap block for each of its files.
class RecordFileNames {
public:
    std::size_t count() const { return m_starts.size(); }
    // The name of file `index`, with its terminator.
    const char* name(std::size_t index) const { return m_names.data() + m_starts[index]; }
    // May throw std::bad_alloc.
    void add(const char* name, std::size_t length);

private:
    std::string m_names;
    std::vector<std::size_t> m_starts;
};

// Removes from the Temp folder, and from the data folder when its listing says it may hold
// some, the temporary files of writes that were killed before they were complete
// (AtomicFile::RemoveStaleTemporaries); what could not be done is named on standard error, and
// the first failure is the result.
[[nodiscard]] HRESULT RemoveStaleTemporaryFiles(bool dataFolderMayHoldSome);

// Writes a new record with vendor "[T.B.D.]" and today's date.
[[nodiscard]] HRESULT CreateExpenseRecord(ExpenseId& id);

// Removes the expense from the collection, deletes its file and its sync flag. Fails only
// when the collection has no such expense; a file that cannot be deleted is reported to
// the user, and the expense is still gone for this run.
[[nodiscard]] HRESULT DeleteExpense(ExpenseCollection& collection, const ExpenseId& id);

} // namespace fdx
