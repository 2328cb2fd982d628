#include "core/RecordFolderLoad.h"

#include "core/RecordFile.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace fdx {

namespace {

// Most of a load is waiting on the file system for each open and read, which threads
// overlap; a piece is enough work to be worth handing to one.
constexpr std::size_t kFilesPerPiece = 256;
constexpr unsigned kMostReaders = 8;

// Pieces listed and not yet taken by a reader.
class PieceQueue {
public:
    void put(LoadedPiece& piece)
    {
        {
            const std::lock_guard guard(m_lock);
            m_ready.push_back(&piece);
        }
        m_changed.notify_one();
    }

    // No more pieces will come; with `dropWaiting`, those still waiting are not read.
    void close(bool dropWaiting)
    {
        {
            const std::lock_guard guard(m_lock);
            m_closed = true;
            if (dropWaiting)
                m_ready.clear();
        }
        m_changed.notify_all();
    }

    // The next piece to read, or nullptr once the queue is closed and empty.
    LoadedPiece* take()
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [this] { return !m_ready.empty() || m_closed; });
        if (m_ready.empty())
            return nullptr;
        LoadedPiece* piece = m_ready.front();
        m_ready.pop_front();
        return piece;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<LoadedPiece*> m_ready;
    bool m_closed = false;
};

void ReadPieces(PieceQueue& queue, int folder, bool stamped)
{
    while (LoadedPiece* piece = queue.take()) {
        for (std::size_t i = 0; i < piece->names.count(); ++i) {
            FileRead& read = piece->reads[i];
            read.result = ReadExpenseRecordAt(folder, piece->names.name(i), piece->records[i], stamped ? &read.stamp : nullptr);
        }
    }
}

// The slots of a listed piece, made before it is handed out.
void MakeSlots(LoadedPiece& piece)
{
    const std::size_t count = piece.names.count();
    piece.records.reset(static_cast<ExpenseRecord*>(::operator new[](count * sizeof(ExpenseRecord))));
    piece.reads.reset(new FileRead[count]);
}

} // namespace

HRESULT ListAndReadRecordFolder(bool stamped, RecordFolderLoad& load)
{
    RecordFolderReader reader;
    if (FAILED(reader.open()))
        return E_FAIL;
    load.folder = reader.path();
    const int folder = reader.descriptor();
    const unsigned most = std::min(kMostReaders, std::max(1u, std::thread::hardware_concurrency()));
    PieceQueue queue;
    HRESULT hr = S_OK;
    {
        // Joined before the listing's folder, whose descriptor they open files through, closes.
        std::vector<std::jthread> readers;
        const auto handOut = [&](LoadedPiece& piece) {
            MakeSlots(piece);
            queue.put(piece);
            // The listing thread reads too once the listing is done, so it counts as one.
            if (readers.size() + 1 < most) {
                try {
                    readers.emplace_back(ReadPieces, std::ref(queue), folder, stamped);
                } catch (const std::system_error&) {
                    // Fewer readers, the same reads.
                }
            }
        };
        try {
            LoadedPiece* listing = nullptr;
            std::size_t length = 0;
            while (const char* name = reader.next(length)) {
                if (!listing)
                    listing = &load.pieces.emplace_back();
                listing->names.add(name, length);
                if (listing->names.count() == kFilesPerPiece) {
                    handOut(*listing);
                    listing = nullptr;
                }
            }
            if (listing) {
                MakeSlots(*listing);
                queue.put(*listing);
            }
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        }
        if (SUCCEEDED(hr))
            hr = reader.result();
        queue.close(FAILED(hr));
        ReadPieces(queue, folder, stamped);
    }
    load.mayHoldTemporaries = reader.mayHoldTemporaries();
    return hr;
}

} // namespace fdx
