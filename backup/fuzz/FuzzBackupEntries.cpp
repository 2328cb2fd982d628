// Any bytes read as a backup archive's directory and entries, classic or ZIP64: the reader
// succeeds or fails without reading out of bounds, and what it accepts lies inside the
// archive, one entry after the other, each named as a record file.
#include "backup/BackupEntries.h"
#include "backup/BackupEntryCheck.h"
#include "backup/RecordEntryName.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdlib>

namespace {

// The local header and a record name stand before every entry's data.
constexpr std::uint64_t kSmallestLead = 30 + fdx::kRecordEntryNameLength;

void CheckAccepted(const std::vector<fdx::BackupEntry>& entries, std::uint64_t archiveSize)
{
    std::uint64_t end = 0;
    for (const fdx::BackupEntry& entry : entries) {
        QString fileName;
        if (!fdx::ToRecordFileName(entry.name.toLatin1(), fileName) || fileName != entry.name)
            std::abort();
        if (entry.dataOffset < end + kSmallestLead || entry.size > archiveSize || entry.dataOffset > archiveSize - entry.size)
            std::abort();
        end = entry.dataOffset + entry.size;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer archive(&bytes);
    if (!archive.open(QIODevice::ReadOnly))
        std::abort();
    std::vector<fdx::BackupEntry> entries;
    const fdx::HRESULT read = fdx::ReadBackupEntries(archive, entries);
    if (fdx::FAILED(read)) {
        if (!entries.empty())
            std::abort();
        return 0;
    }
    CheckAccepted(entries, size);
    // Whether the entries pass is the input's business; reading them must stay in bounds.
    (void)fdx::CheckBackupEntries(archive, entries);
    return 0;
}
