// A record file of any bytes, read the ways the program reads one: as a header, for its
// receipt, and loaded into the list with its filter, sort and total.
#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "platform/MallocBlock.h"
#include "platform/SystemTime.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QString g_recordPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Static, because the folder is deleted with the object and must outlast every input.
    static QTemporaryDir home;
    // Set before RecordPathFor asks for the data folder, so that inputs are written to the
    // temporary folder and not among the user's records.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("LANG", "en_US.UTF-8");
    // A fixed clock lets an input take the same path through the date filters on whichever day it
    // is run again.
    fdx::SetLocalNowForTesting(fdx::SystemTime { 2026, 12, 2, 22, 12, 0, 0, 0 });
    fdx::Guid id { 0x01234567, 0x89AB, 0xCDEF, { 1, 2, 3, 4, 5, 6, 7, 8 } };
    fdx::RecordPathFor(id, g_recordPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        // The block closes the file, which writes out its buffer, before the first read.
        QFile file(g_recordPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    fdx::ExpenseRecord record = fdx::ZeroedRecord();
    if (fdx::SUCCEEDED(fdx::ReadExpenseRecord(g_recordPath, record))) {
        (void)fdx::RecordText(record.vendor);
        (void)fdx::RecordText(record.description);
        // Both receipt calls find the file by the id in the header, so they reach this input's
        // receipt when that id is the one fixed at start.
        std::uint8_t* receipt = nullptr;
        std::uint32_t length = 0;
        (void)fdx::ReadJPEGFromCache(record.id, receipt, length);
        const fdx::MallocBlock owned(receipt);
        (void)fdx::GetReceiptImageSize(record.id, length);
    }
    fdx::ExpenseCollection collection;
    if (fdx::SUCCEEDED(collection.LoadAllRecords())) {
        fdx::ExpenseList list(collection);
        // The last round leaves kFilterAll set, and the total below is taken over that list.
        for (std::uint32_t filter = fdx::kFilterToday; filter <= fdx::kFilterAll; ++filter) {
            list.filterCriterion = filter;
            for (std::uint32_t sort = fdx::kSortByMerchant; sort <= fdx::kSortByAmount; ++sort) {
                list.sortCriterion = sort;
                (void)list.RebuildList();
            }
        }
        QString total;
        (void)list.TotalText(total);
        double sum = 0;
        (void)list.SumAmountsForMonth(0, sum);
    }
    return 0;
}
