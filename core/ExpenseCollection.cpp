#include "core/ExpenseCollection.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace fdx {

namespace {

// Past this many files the headers are read by a few threads at once: most of a load is
// waiting on the file system for each open and read, which threads overlap.
constexpr std::size_t kFilesPerReader = 1024;
constexpr unsigned kMostReaders = 8;

// What reading one listed file gave, in the order of the listing.
struct FileRead {
    RecordFileStamp stamp;
    HRESULT result = E_FAIL;
};

// Reads the files of `listing` from index `first` on, every `step`-th, into the slots of the
// same index.
void ReadSlice(int folder, const RecordFolderListing& listing, std::size_t first, std::size_t step, ExpenseRecord* records,
    FileRead* reads, bool stamped)
{
    // A read that succeeds fills every byte of its record; one that fails leaves a slot
    // nothing will look at.
    for (std::size_t i = first; i < listing.count(); i += step) {
        reads[i].result = ReadExpenseRecordAt(folder, listing.name(i), records[i], stamped ? &reads[i].stamp : nullptr);
    }
}

// Every listed file read into the slot of its index, by a few threads for a large folder
// (one when no thread can be started).
void ReadAll(int folder, const RecordFolderListing& listing, ExpenseRecord* records, FileRead* reads, bool stamped)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto readers = static_cast<unsigned>(
        std::min<std::size_t>({ kMostReaders, cores, std::max<std::size_t>(1, listing.count() / kFilesPerReader) }));
    std::vector<std::thread> threads;
    unsigned started = 1;
    for (; started < readers; ++started) {
        try {
            threads.emplace_back(ReadSlice, folder, std::cref(listing), started, readers, records, reads, stamped);
        } catch (const std::system_error&) {
            break;
        }
    }
    ReadSlice(folder, listing, 0, readers, records, reads, stamped);
    for (std::thread& thread : threads)
        thread.join();
    // The slices of readers that could not be started are read here.
    for (unsigned slice = started; slice < readers; ++slice)
        ReadSlice(folder, listing, slice, readers, records, reads, stamped);
}

} // namespace

HRESULT ExpenseCollection::LoadAllRecords(RecordFileMemory memory)
{
    m_records.clear();
    m_appended.clear();
    m_loaded.reset();
    m_files.clear();
    RecordFolderListing listing;
    const HRESULT listed = ListRecordFolder(listing);
    // Leftovers of killed writes cost room, not records, and whatever could not be removed has
    // been named on standard error, so the load goes on.
    (void)RemoveStaleTemporaryFiles(listing);
    if (FAILED(listed) || listing.count() == 0)
        return listed;
    const int folder = ::open(QFile::encodeName(listing.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return HResultFromErrno(errno);
    const std::size_t count = listing.count();
    const bool stamped = memory == RecordFileMemory::Stamped;
    std::unique_ptr<FileRead[]> reads;
    try {
        m_records.reserve(count);
        if (stamped)
            m_files.reserve(static_cast<qsizetype>(count));
        m_loaded.reset(static_cast<ExpenseRecord*>(::operator new[](count * sizeof(ExpenseRecord))));
        reads.reset(new FileRead[count]);
    } catch (const std::bad_alloc&) {
        ::close(folder);
        m_loaded.reset();
        return E_FAIL;
    }
    ReadAll(folder, listing, m_loaded.get(), reads.get(), stamped);
    ::close(folder);

    for (std::size_t i = 0; i < count; ++i) {
        LoadedRecordFile file;
        file.stamp = reads[i].stamp;
        const HRESULT hr = reads[i].result;
        if (hr == E_RECORD_TRUNCATED) {
            const QString path = listing.pathOf(i);
            std::fprintf(stderr, "Skipping record file %s: it ends inside its header\n", qPrintable(path));
            file.unreadable = true;
            if (stamped)
                m_files.insert(path, file);
            continue;
        }
        if (FAILED(hr))
            return hr;
        const ExpenseRecord& record = m_loaded[i];
        // The path is made only for the line that names it.
        if (!HasCalendarDate(record))
            WarnOfImpossibleDate(listing.pathOf(i), record);
        m_records.push_back(&m_loaded[i]);
        file.id = record.id;
        file.holdsRecord = true;
        if (stamped)
            m_files.insert(listing.pathOf(i), file);
    }
    return S_OK;
}

HRESULT ExpenseCollection::AppendRecordCopy(const ExpenseRecord& record)
{
    try {
        m_records.reserve(m_records.size() + 1);
        m_appended.push_back(std::make_unique<ExpenseRecord>(record));
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    m_records.push_back(m_appended.back().get());
    return S_OK;
}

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
    return index < m_records.size() ? m_records[index] : nullptr;
}

void WarnOfImpossibleDate(const QString& path, const ExpenseRecord& record)
{
    if (!HasCalendarDate(record))
        std::fprintf(stderr, "Record file %s has an impossible date (%04u-%02u-%02u); only the list of all expenses shows it\n",
            qPrintable(path), unsigned(record.date.year), unsigned(record.date.month), unsigned(record.date.day));
}

} // namespace fdx
