#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <cstdint>

namespace fdx {

class ExpenseList;

// What one rescan of the data folder did.
struct RescanResult {
    std::uint32_t added = 0;
    std::uint32_t changed = 0;
    std::uint32_t removed = 0;
    // The list gained or lost an entry, or a listed record changed and the list was sorted
    // again: whatever shows the list must show it anew.
    bool listChanged = false;
    // The file of the expense left alone changed or went away; a later rescan takes it up.
    bool leftAlone = false;
};

// Brings the list's collection, and the list, in line with the record files of the data
// folder, which another program may have written (a file-sync tool, fendrix-cli). Only a
// file that is new, or whose stamp differs from the one it was read with (or proved nothing),
// is read, and only a record whose 872 bytes differ from the collection's copy counts as
// changed, so a rescan after the program's own writes changes nothing.
// - A new expense is appended to the collection, and to the list when the date filter admits it.
// - A changed one is updated where it is, so the list keeps pointing at it; it leaves the list
//   when the filter no longer admits it and joins it when the filter admits it now but did not
//   before. One the user hid (left out of the list although the filter admitted it) stays hidden.
// - The expense of a file that is gone, and that no other file holds, leaves the list and the
//   collection.
// - A file that cannot be read is skipped with a line on standard error, and the expense read
//   from an older version of it stays as it was; so is a file naming an expense that another
//   file holds.
// - The expense `leaveAlone` (when not null) and its files are not touched.
// The list is sorted again when it changed. Runs under the collection's lock. Fails, changing
// nothing, when the data folder cannot be listed. A record that cannot be stored or listed
// (no memory) fails the rescan once it has done the rest; a stored one left out of the list
// then counts as hidden, one not stored is tried again by the next rescan.
[[nodiscard]] HRESULT RescanRecordFiles(ExpenseList& list, const ExpenseId* leaveAlone, RescanResult& result);

} // namespace fdx
