#include "core/ExpenseCollection.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace fdx {

HRESULT ExpenseCollection::LoadAllRecords()
{
    m_records.clear();
    m_files.clear();
    // Leftovers of killed writes cost room, not records, and whatever could not be removed has
    // been named on standard error, so the load goes on.
    (void)RemoveStaleTemporaryFiles();
    QStringList paths;
    const HRESULT listed = EnumerateRecordFiles(paths);
    if (FAILED(listed))
        return listed;
    try {
        m_records.reserve(static_cast<std::size_t>(paths.size()));
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    for (const QString& path : std::as_const(paths)) {
        // Stamped before it is read: a change in between makes the stamp differ later, so the
        // file is read once more rather than never.
        LoadedRecordFile file;
        if (FAILED(StampRecordFile(path, file.stamp)))
            file.stamp = RecordFileStamp();
        ExpenseRecord record = ZeroedRecord();
        const HRESULT hr = ReadExpenseRecord(path, record);
        if (hr == E_RECORD_TRUNCATED) {
            std::fprintf(stderr, "Skipping record file %s: it ends inside its header\n", qPrintable(path));
            file.unreadable = true;
            m_files.insert(path, file);
            continue;
        }
        if (FAILED(hr))
            return hr;
        WarnOfImpossibleDate(path, record);
        const HRESULT appended = AppendRecordCopy(record);
        if (FAILED(appended))
            return appended;
        file.id = record.id;
        file.holdsRecord = true;
        m_files.insert(path, file);
    }
    return S_OK;
}

HRESULT ExpenseCollection::AppendRecordCopy(const ExpenseRecord& record)
{
    try {
        m_records.push_back(std::make_unique<ExpenseRecord>(record));
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT ExpenseCollection::FindRecordById(const ExpenseId& id, ExpenseRecord*& record) const
{
    for (const auto& candidate : m_records) {
        if (std::memcmp(&candidate->id, &id, sizeof id) == 0) {
            record = candidate.get();
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT ExpenseCollection::RemoveRecordById(const ExpenseId& id)
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
        [&](const auto& candidate) { return std::memcmp(&candidate->id, &id, sizeof id) == 0; });
    if (found == m_records.end())
        return E_FAIL;
    m_records.erase(found);
    return S_OK;
}

ExpenseRecord* ExpenseCollection::RecordAtIndex(std::uint32_t index) const
{
    return index < m_records.size() ? m_records[index].get() : nullptr;
}

void WarnOfImpossibleDate(const QString& path, const ExpenseRecord& record)
{
    std::int64_t noon = 0;
    if (!RecordNoon(record, noon))
        std::fprintf(stderr, "Record file %s has an impossible date (%04u-%02u-%02u); only the list of all expenses shows it\n",
            qPrintable(path), unsigned(record.date.year), unsigned(record.date.month), unsigned(record.date.day));
}

} // namespace fdx
