#include "backup/RecordEntryCheck.h"

#include "core/RecordFile.h"

#include <cstring>

namespace fdx {

bool IsLoadableRecord(const std::uint8_t* head, std::uint64_t size)
{
    ExpenseRecord record = ZeroedRecord();
    if (size >= sizeof kRecordMagic && std::memcmp(head, kRecordMagic, sizeof kRecordMagic) == 0) {
        if (size < kRecordHeaderSize)
            return false;
        std::memcpy(&record, head, kRecordHeaderSize);
        if (record.headerSize != kRecordHeaderSize)
            return false;
    } else {
        // Without the magic the file is read as the older, longer header, as the load reads it.
        if (size < kVersion1HeaderSize)
            return false;
        std::uint8_t version1[kVersion1HeaderSize];
        std::memcpy(version1, head, kVersion1HeaderSize);
        record = ConvertVersion1Header(version1);
    }
    std::int64_t noon = 0;
    return RecordNoon(record, noon);
}

} // namespace fdx
