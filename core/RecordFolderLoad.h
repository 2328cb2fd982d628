#pragma once

#include "core/ExpenseRecord.h"
#include "core/ExpenseStore.h"
#include "core/RecordFileStamp.h"
#include "platform/HResult.h"

#include <QString>

#include <deque>
#include <memory>

namespace fdx {

// Storage for records that every successful read fills whole: left uninitialised, so that the
// pages of a large load are first touched by the reader threads, not all by one thread.
struct ReleaseRecordBlock {
    void operator()(ExpenseRecord* block) const { ::operator delete[](block); }
};
using RecordBlock = std::unique_ptr<ExpenseRecord[], ReleaseRecordBlock>;

// What reading one listed file gave.
struct FileRead {
    RecordFileStamp stamp;
    HRESULT result = E_FAIL;
};

// Consecutive files of the listing, the slots their records are read into and what each
// read gave; a slot whose read failed is left as it was.
struct LoadedPiece {
    RecordFileNames names;
    RecordBlock records;
    std::unique_ptr<FileRead[]> reads;
};

struct RecordFolderLoad {
    QString folder; // ends in "/"
    std::deque<LoadedPiece> pieces; // in the folder's order
    bool mayHoldTemporaries = false;
};

// Lists the data folder and reads every record file it lists, with its stamp when `stamped`.
// Pieces of the listing go to a few reader threads as soon as they are listed, so reading
// overlaps the listing of a large folder; a small one is read on the calling thread alone.
// Fails when the listing fails or memory runs out; a file that cannot be read fails only its
// own slot.
[[nodiscard]] HRESULT ListAndReadRecordFolder(bool stamped, RecordFolderLoad& load);

} // namespace fdx
