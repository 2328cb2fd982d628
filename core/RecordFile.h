#pragma once

#include "core/ExpenseRecord.h"
#include "core/RecordFileStamp.h"
#include "platform/HResult.h"

#include <QString>

#include <cstdint>

namespace fdx {

// Record file: the 872-byte header followed directly by the receipt JPEG, if any. The older
// version 1 (a 1160-byte header without magic) is read and converted, never written.
enum RecordFormatVersion : int { kRecordVersion1 = 1, kRecordVersion2 = 2 };

// A stored receipt longer than this means the record file is damaged: no receipt that can be
// added comes near it, and every export would hold it in memory whole. Such a receipt is
// neither read nor carried into a rewrite; replacing it mends the file.
inline constexpr std::uint32_t kMaxStoredReceiptBytes = 64 * 1024 * 1024;
inline constexpr HRESULT E_RECORD_DAMAGED = static_cast<HRESULT>(0x80070570u); // ERROR_FILE_CORRUPT

[[nodiscard]] HRESULT DetectRecordVersion(const QString& path, RecordFormatVersion& version);

// Fills `record` (passed zeroed) from the file's header. A file that ends inside its header
// fails with E_RECORD_TRUNCATED and leaves the record as it was.
[[nodiscard]] HRESULT ReadExpenseRecord(const QString& path, ExpenseRecord& record);

// The same for the file `name` of the open folder `folder`, with the file's stamp (when
// `stamp` is not null) taken from the open file before it is read (a stamp that cannot be
// taken proves nothing). Reads only as far as the header goes.
[[nodiscard]] HRESULT ReadExpenseRecordAt(int folder, const char* name, ExpenseRecord& record, RecordFileStamp* stamp);

ExpenseRecord ConvertVersion1Header(const std::uint8_t (&bytes)[kVersion1HeaderSize]);

// Writes the record file of record.id, keeping the receipt the file already holds; the
// record's length word is set to that receipt's length. Fails, changing nothing, when that
// receipt cannot be read (a damaged one included).
[[nodiscard]] HRESULT WriteExpenseRecord(ExpenseRecord& record);

// A new fdx_malloc buffer (for a MallocBlock) with the receipt of the record file of `id`. Fails
// with a null buffer and length 0 when there is none, and with E_RECORD_DAMAGED when it is
// longer than kMaxStoredReceiptBytes.
[[nodiscard]] HRESULT ReadJPEGFromCache(const ExpenseId& id, std::uint8_t*& bytes, std::uint32_t& length);

// Fails with E_RECORD_DAMAGED as ReadJPEGFromCache does.
[[nodiscard]] HRESULT GetReceiptImageSize(const ExpenseId& id, std::uint32_t& length);

// Rewrites the record file of `id` with its current header and this receipt; length 0
// leaves it without one. A receipt above kMaxStoredReceiptBytes fails with E_INVALIDARG.
[[nodiscard]] HRESULT ReplaceReceiptImage(const ExpenseId& id, const std::uint8_t* bytes, std::uint32_t length);

// Writes `record` as header, its length word set to `length`, followed by the bytes; limited
// as ReplaceReceiptImage is.
[[nodiscard]] HRESULT WriteRecordWithImage(ExpenseRecord& record, const std::uint8_t* bytes, std::uint32_t length);

} // namespace fdx
