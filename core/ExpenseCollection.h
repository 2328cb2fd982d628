#pragma once

#include "core/ExpenseRecord.h"
#include "core/RecordFileStamp.h"
#include "core/RecordFolderLoad.h"
#include "platform/HResult.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace fdx {

// Whether a load keeps, for later rescans, which files it read and how they looked. A process
// that reads the folder once and exits has no use for it and saves the fstat of every file.
enum class RecordFileMemory { Stamped, None };

// Every expense read from the data folder, in the order the folder listed them, held in a few
// blocks owned here; new, restored and recognised expenses are appended, each a heap copy of
// its own. Records never move in memory while they are in the collection, so the list may
// point at them.
class ExpenseCollection {
public:
    // Replaces the contents with every record file of the data folder, and removes the stale
    // temporary files of killed writes from the Temp folder and, when its listing saw one,
    // from the data folder. A file that ends
    // inside its header is skipped with a line on standard error; any other failing read
    // ends the load with its result, keeping the records read before it. A large folder is
    // read by a few threads; the order stays the folder's. A record whose date
    // is no day of the calendar is loaded, with a line on standard error naming its file.
    // Every file listed is remembered in recordFiles() with its stamp; with
    // RecordFileMemory::None none is, and recordFiles() is left empty.
    [[nodiscard]] HRESULT LoadAllRecords(RecordFileMemory memory = RecordFileMemory::Stamped);

    [[nodiscard]] HRESULT AppendRecordCopy(const ExpenseRecord& record);
    [[nodiscard]] HRESULT FindRecordById(const ExpenseId& id, ExpenseRecord*& record) const;
    [[nodiscard]] HRESULT RemoveRecordById(const ExpenseId& id);
    ExpenseRecord* RecordAtIndex(std::uint32_t index) const;
    std::uint32_t count() const { return static_cast<std::uint32_t>(m_records.size()); }

    // Handed to the companion service, which changes the collection from its own thread.
    std::mutex& lock() { return m_lock; }

    // The record files as they were when the collection last read them, by path: filled by
    // LoadAllRecords, kept up by RescanRecordFiles. An expense the program made or deleted
    // itself is not entered here; the next rescan finds its file equal to the record.
    QHash<QString, LoadedRecordFile>& recordFiles() { return m_files; }

private:
    std::vector<ExpenseRecord*> m_records;
    // The records of the last load, in a block for each piece of the listing, and those
    // appended since; a removed record of a block keeps its bytes until the next load.
    std::vector<RecordBlock> m_loaded;
    std::vector<std::unique_ptr<ExpenseRecord>> m_appended;
    QHash<QString, LoadedRecordFile> m_files;
    std::mutex m_lock;
};

// The line on standard error that names a loaded record file whose date is no day of the
// calendar; such a record is listed only when every expense is.
void WarnOfImpossibleDate(const QString& path, const ExpenseRecord& record);

} // namespace fdx
