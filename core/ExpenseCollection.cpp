/*
 * Keeps the expense records in memory as a list of pointers, m_records, over two kinds of storage:
 * blocks taken from a folder load and single copies appended later. Lookup, removal and indexing
 * work on the pointer list, while m_loaded and m_appended own the records. A new load empties
 * everything first, so record pointers handed out earlier become invalid.
 */
#include "core/ExpenseCollection.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "core/RecordFolderLoad.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace fdx {

HRESULT ExpenseCollection::LoadAllRecords(RecordFileMemory memory)
{
    m_records.clear();
    m_appended.clear();
    m_loaded.clear();
    m_files.clear();
    const bool stamped = memory == RecordFileMemory::Stamped;
    RecordFolderLoad load;
    // The result is held back until the temporaries are dealt with, so that cleanup also happens
    // when listing failed.
    const HRESULT listed = ListAndReadRecordFolder(stamped, load);
    // Leftovers of killed writes cost room, not records, and whatever could not be removed has
    // been named on standard error, so the load goes on.
    (void)RemoveStaleTemporaryFiles(load.mayHoldTemporaries);
    if (FAILED(listed))
        return listed;
    // An upper bound, since truncated files are counted too: five names with one truncated file
    // leave four records. Reserving it up front means the pointer list does not grow inside the
    // loop.
    std::size_t count = 0;
    for (const LoadedPiece& piece : load.pieces)
        count += piece.names.count();
    try {
        m_records.reserve(count);
        m_loaded.reserve(load.pieces.size());
        if (stamped)
            m_files.reserve(static_cast<qsizetype>(count));
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    for (LoadedPiece& piece : load.pieces) {
        // Every record of the collection lives in a block it keeps.
        m_loaded.push_back(std::move(piece.records));
        // Names, reads and records of a piece share one index, so a skipped file leaves its slot
        // unused rather than shifting the ones after it.
        ExpenseRecord* records = m_loaded.back().get();
        for (std::size_t i = 0; i < piece.names.count(); ++i) {
            // A path is made only for a line that names the file, or for the window's stamps.
            const auto path = [&] { return load.folder + QFile::decodeName(piece.names.name(i)); };
            LoadedRecordFile file;
            file.stamp = piece.reads[i].stamp;
            const HRESULT hr = piece.reads[i].result;
            if (hr == E_RECORD_TRUNCATED) {
                std::fprintf(stderr, "Skipping record file %s: it ends inside its header\n", qPrintable(path()));
                file.unreadable = true;
                if (stamped)
                    m_files.insert(path(), file);
                continue;
            }
            // Any failure other than truncation ends the load. Records already added stay in the
            // collection until the next load.
            if (FAILED(hr))
                return hr;
            const ExpenseRecord& record = records[i];
            // The record is still added after the warning. Testing here first avoids building a
            // path for each good record.
            if (!HasCalendarDate(record))
                WarnOfImpossibleDate(path(), record);
            m_records.push_back(&records[i]);
            file.id = record.id;
            file.holdsRecord = true;
            if (stamped)
                m_files.insert(path(), file);
        }
    }
    return S_OK;
}

HRESULT ExpenseCollection::AppendRecordCopy(const ExpenseRecord& record)
{
    try {
        // Room in the pointer list is made before the copy is stored, so the last push_back cannot
        // throw and leave an owned record that is not listed. Each copy has its own allocation, so
        // its address holds while m_appended grows.
        m_records.reserve(m_records.size() + 1);
        m_appended.push_back(std::make_unique<ExpenseRecord>(record));
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    m_records.push_back(m_appended.back().get());
    return S_OK;
}

// Compares ids byte by byte in list order and returns the first match. On a miss the output
// pointer is left untouched.
HRESULT ExpenseCollection::FindRecordById(const ExpenseId& id, ExpenseRecord*& record) const
{
    for (ExpenseRecord* candidate : m_records) {
        if (std::memcmp(&candidate->id, &id, sizeof id) == 0) {
            record = candidate;
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT ExpenseCollection::RemoveRecordById(const ExpenseId& id)
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
        [&](const ExpenseRecord* candidate) { return std::memcmp(&candidate->id, &id, sizeof id) == 0; });
    if (found == m_records.end())
        return E_FAIL;
    // The pointer is copied out because erasing invalidates the iterator. Later records move down
    // one place, so index 3 becomes 2.
    const ExpenseRecord* removed = *found;
    m_records.erase(found);
    // A record of the loaded block keeps its bytes until the next load; an appended one goes.
    const auto appended
        = std::find_if(m_appended.begin(), m_appended.end(), [&](const auto& candidate) { return candidate.get() == removed; });
    if (appended != m_appended.end())
        m_appended.erase(appended);
    return S_OK;
}

ExpenseRecord* ExpenseCollection::RecordAtIndex(std::uint32_t index) const
{
    // An index equal to the size is already past the end, so an empty collection gives null for 0.
    return index < m_records.size() ? m_records[index] : nullptr;
}

void WarnOfImpossibleDate(const QString& path, const ExpenseRecord& record)
{
    if (!HasCalendarDate(record))
        std::fprintf(stderr, "Record file %s has an impossible date (%04u-%02u-%02u); only the list of all expenses shows it\n",
            qPrintable(path), unsigned(record.date.year), unsigned(record.date.month), unsigned(record.date.day));
}

} // namespace fdx
