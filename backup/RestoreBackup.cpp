#include "backup/RestoreBackup.h"

#include "backup/BackupEntries.h"
#include "backup/BackupEntryCheck.h"
#include "backup/BackupTexts.h"
#include "core/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolders.h"
#include "platform/UserPrompt.h"
#include "settings/ValueLists.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <new>
#include <unistd.h>
#include <vector>

namespace fdx {

namespace {

constexpr std::uint64_t kCopyChunk = 16384;

// A file exists when it can be opened for reading.
bool FileExists(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Formed for every entry before the first is written, so that a name too long for the data
// folder fails the restore with nothing written. Creates the data folder, and the program
// folder above it on a home that never had one.
HRESULT TargetPaths(const std::vector<BackupEntry>& entries, std::vector<QString>& targets)
{
    QString destination;
    if (FAILED(GetAppFolderPattern(AppFolderKind::Data, false, destination)) || FAILED(EnsureProgramBaseFolder()))
        return E_FAIL;
    try {
        targets.reserve(entries.size());
        for (const BackupEntry& entry : entries) {
            QString path;
            if (FAILED(MakeFilePathIn(destination, entry.name, path)))
                return E_FAIL;
            targets.push_back(std::move(path));
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// Streamed through a sibling temporary file that replaces the target only when complete, so
// a short archive or a full disk never leaves half a record file.
HRESULT ExtractEntry(QFile& archive, const BackupEntry& entry, const QString& target)
{
    AtomicFile file(target);
    HRESULT hr = file.open();
    if (FAILED(hr))
        return hr;
    if (!archive.seek(static_cast<qint64>(entry.dataOffset)))
        return E_FAIL;
    char buffer[kCopyChunk];
    for (std::uint64_t left = entry.size; left > 0;) {
        const auto chunk = static_cast<qint64>(std::min(kCopyChunk, left));
        if (archive.read(buffer, chunk) != chunk)
            return E_FAIL;
        hr = file.write(buffer, static_cast<std::size_t>(chunk));
        if (FAILED(hr))
            return hr;
        left -= static_cast<std::uint64_t>(chunk);
    }
    return file.commit();
}

enum class Duplicates { NotAsked, Overwrite, Keep };

Duplicates AskAboutDuplicates()
{
    return CurrentPrompt().askYesNo(
               QString::fromUtf16(kOverwriteDuplicatesText), QString::fromUtf16(kOverwriteDuplicatesTitle), PromptIcon::Question)
        ? Duplicates::Overwrite
        : Duplicates::Keep;
}

HRESULT ExtractEntries(
    QFile& archive, const std::vector<BackupEntry>& entries, const std::vector<QString>& targets, Progress* progress)
{
    const auto total = static_cast<std::uint32_t>(entries.size());
    // Asked at the first duplicate only, and the answer stands for every later one: Yes
    // overwrites them, No keeps the expenses already there and restores the others.
    Duplicates duplicates = Duplicates::NotAsked;
    for (std::uint32_t i = 0; i < total; ++i) {
        bool write = true;
        if (duplicates != Duplicates::Overwrite && FileExists(targets[i])) {
            if (duplicates == Duplicates::NotAsked)
                duplicates = AskAboutDuplicates();
            write = duplicates == Duplicates::Overwrite;
        }
        if (write) {
            const HRESULT hr = ExtractEntry(archive, entries[i], targets[i]);
            if (FAILED(hr))
                return hr;
        }
        if (progress)
            progress->advance(i + 1, total);
    }
    return S_OK;
}

HRESULT ReloadExpenses(ExpenseList& list)
{
    ExpenseCollection& collection = list.collection();
    const HRESULT loaded = collection.LoadAllRecords();
    // The load has replaced the records the list pointed at, so the list is refilled from
    // what it read even when it stopped early, under the filter and sort it shows.
    const HRESULT refilled = list.RebuildList();
    if (FAILED(loaded))
        return loaded;
    if (FAILED(refilled))
        return refilled;
    for (std::uint32_t i = 0; i < collection.count(); ++i) {
        const ExpenseRecord* record = collection.RecordAtIndex(i);
        if (FAILED(AddListValue(kCategoriesList, RecordText(record->field1)))
            || FAILED(AddListValue(kTypesList, RecordText(record->field2))))
            return E_FAIL;
    }
    return S_OK;
}

HRESULT RestoreArchive(QStringView archivePath, ExpenseList& list, Progress* progress)
{
    if (archivePath.isEmpty())
        return E_FAIL;
    QFile archive(archivePath.toString());
    if (!archive.open(QIODevice::ReadOnly))
        return E_FAIL;
    std::vector<BackupEntry> entries;
    HRESULT hr = ReadBackupEntries(archive, entries);
    if (SUCCEEDED(hr))
        hr = CheckBackupEntries(archive, entries);
    if (FAILED(hr))
        return hr;
    std::vector<QString> targets;
    hr = TargetPaths(entries, targets);
    if (FAILED(hr))
        return hr;
    hr = ExtractEntries(archive, entries, targets, progress);
    if (FAILED(hr))
        return hr;
    archive.close();
    return ReloadExpenses(list);
}

} // namespace

HRESULT RestoreBackup(QStringView archivePath, ExpenseList& list, Progress* progress)
{
    const HRESULT hr = RestoreArchive(archivePath, list, progress);
    if (FAILED(hr))
        CurrentPrompt().showMessage(
            QString::fromUtf16(kRestoreBackupFailedText), QString::fromUtf16(kBackupFailedTitle), PromptIcon::Error);
    return hr;
}

} // namespace fdx
