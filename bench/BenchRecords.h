#pragma once

#include "core/ExpenseRecord.h"
#include "core/RecordFile.h"
#include "platform/Guid.h"
#include "platform/HResult.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fdx::bench {

// A benchmark whose set-up or work fails would time nothing worth a figure: it stops the run.
inline void Require(HRESULT hr, const char* what)
{
    if (FAILED(hr)) {
        std::fprintf(stderr, "benchmark: %s failed (0x%08X)\n", what, static_cast<unsigned>(hr));
        std::exit(EXIT_FAILURE);
    }
}

// A record with its header and a fresh id, for a benchmark to fill in and write.
inline ExpenseRecord NewBenchRecord()
{
    ExpenseRecord record = ZeroedRecord();
    std::memcpy(record.magic, kRecordMagic, sizeof kRecordMagic);
    record.headerSize = kRecordHeaderSize;
    Require(CreateGuid(record.id), "CreateGuid");
    return record;
}

// The expenses of the list benchmarks, written into the current data folder: vendors spread
// over the count so that sorting has work to do, dates over seven years, amounts up to 5000.
inline void WriteListRecords(int count)
{
    for (int i = 0; i < count; ++i) {
        ExpenseRecord record = NewBenchRecord();
        SetRecordText(record.vendor, QStringLiteral("Vendor %1").arg((i * 7919) % count));
        record.date = SystemTime { std::uint16_t(2020 + i % 7), std::uint16_t(1 + i % 12), 0, std::uint16_t(1 + i % 28) };
        record.amountWhole = (i * 31) % 5000;
        record.amountHundredths = i % 100;
        Require(WriteExpenseRecord(record), "WriteExpenseRecord");
    }
}

} // namespace fdx::bench
