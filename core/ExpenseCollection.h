#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace fdx {

// Every expense read from the data folder, each a separate heap copy owned here, in the order
// the folder listed them; new, restored and recognised expenses are appended. Records never
// move in memory while they are in the collection, so the list may point at them.
class ExpenseCollection {
public:
    // Replaces the contents with every record file of the data folder, after removing the stale
    // temporary files of killed writes from the data and Temp folders. A file that ends
    // inside its header is skipped with a line on standard error; any other failing read
    // ends the load with its result, keeping the records read before it. A record whose date
    // is no day of the calendar is loaded, with a line on standard error naming its file.
    [[nodiscard]] HRESULT LoadAllRecords();

    [[nodiscard]] HRESULT AppendRecordCopy(const ExpenseRecord& record);
    [[nodiscard]] HRESULT FindRecordById(const ExpenseId& id, ExpenseRecord*& record) const;
    [[nodiscard]] HRESULT RemoveRecordById(const ExpenseId& id);
    ExpenseRecord* RecordAtIndex(std::uint32_t index) const;
    std::uint32_t count() const { return static_cast<std::uint32_t>(m_records.size()); }

    // Handed to the companion service, which changes the collection from its own thread.
    std::mutex& lock() { return m_lock; }

private:
    std::vector<std::unique_ptr<ExpenseRecord>> m_records;
    std::mutex m_lock;
};

} // namespace fdx
