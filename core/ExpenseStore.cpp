#include "core/ExpenseStore.h"

#include "core/AppPaths.h"
#include "core/ExpenseCollection.h"
#include "core/RecordFile.h"
#include "platform/AtomicFile.h"
#include "platform/UserPrompt.h"
#include "settings/SyncFlags.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace fdx {

namespace {

bool IsRecordName(const char* name, std::size_t length)
{
    return length >= 5 && std::memcmp(name + length - 4, ".xp2", 4) == 0;
}

bool HasBraces(const char* name, std::size_t length)
{
    const std::string_view stem(name, length - 4);
    return stem.find('{') != std::string_view::npos && stem.find('}') != std::string_view::npos;
}

// Only a regular file, reached through symbolic links, can hold a record. A folder, a pipe or
// a symbolic link to nothing named like one is passed over with a line on standard error, so
// that it neither stops the load nor goes into a backup. A file that is there but cannot be
// reached (a loop of links, no permission) is listed: reading it fails as for any unreadable
// record file.
bool IsRecordFile(DIR* folder, const dirent& entry, const QString& folderPath)
{
    if (entry.d_type == DT_REG)
        return true;
    const char* reason = "it is not a regular file";
    if (entry.d_type != DT_DIR) {
        struct stat info { };
        if (::fstatat(::dirfd(folder), entry.d_name, &info, 0) == 0) {
            if (S_ISREG(info.st_mode))
                return true;
        } else if (errno == ENOENT) {
            reason = "it leads to no file";
        } else {
            return true;
        }
    }
    std::fprintf(stderr, "Skipping %s: %s\n", qPrintable(folderPath + QFile::decodeName(entry.d_name)), reason);
    return false;
}

} // namespace

HRESULT RecordPathFor(const ExpenseId& id, QString& path)
{
    const QString guid = GuidToRegistryForm(id);
    if (guid.size() != 38)
        return E_FAIL;
    const QString name = guid + QStringLiteral(".xp2");
    if (FAILED(MakeAppFilePath(AppFolderKind::Data, name, path)) || path.size() >= kMaxPath)
        return E_FAIL;
    return S_OK;
}

void RecordFileNames::add(const char* name, std::size_t length)
{
    m_starts.push_back(m_names.size());
    m_names.append(name, length + 1);
}

RecordFolderReader::~RecordFolderReader()
{
    if (m_folder)
        ::closedir(m_folder);
}

HRESULT RecordFolderReader::open()
{
    QString pattern;
    if (FAILED(GetAppFolderPattern(AppFolderKind::Data, true, pattern)))
        return E_FAIL;
    if (pattern.endsWith(QLatin1Char('*')))
        pattern.chop(1);
    m_path = pattern;
    m_folder = ::opendir(QFile::encodeName(pattern).constData());
    // Nothing is known of a folder that is there but cannot be read; the search for leftovers
    // then says why on standard error.
    if (!m_folder)
        m_mayHoldTemporaries = errno != ENOENT;
    return S_OK;
}

int RecordFolderReader::descriptor() const
{
    return m_folder ? ::dirfd(m_folder) : -1;
}

const char* RecordFolderReader::next(std::size_t& length)
{
    if (!m_folder || FAILED(m_result))
        return nullptr;
    while (const dirent* entry = ::readdir(m_folder)) {
        length = std::strlen(entry->d_name);
        if (!IsRecordName(entry->d_name, length)) {
            m_mayHoldTemporaries = m_mayHoldTemporaries || AtomicFile::IsTemporaryName(entry->d_name);
            continue;
        }
        if (!IsRecordFile(m_folder, *entry, m_path))
            continue;
        if (!HasBraces(entry->d_name, length)) {
            m_result = E_FAIL;
            return nullptr;
        }
        return entry->d_name;
    }
    return nullptr;
}

HRESULT EnumerateRecordFiles(QStringList& paths)
{
    paths.clear();
    RecordFolderReader reader;
    if (FAILED(reader.open()))
        return E_FAIL;
    QStringList found;
    std::size_t length = 0;
    while (const char* name = reader.next(length))
        found.append(reader.path() + QFile::decodeName(name));
    if (FAILED(reader.result()))
        return reader.result();
    paths = std::move(found);
    return S_OK;
}

HRESULT RemoveStaleTemporaryFiles(bool dataFolderMayHoldSome)
{
    HRESULT result = S_OK;
    for (const AppFolderKind kind : { AppFolderKind::Data, AppFolderKind::Temp }) {
        if (kind == AppFolderKind::Data && !dataFolderMayHoldSome)
            continue;
        QString folder;
        HRESULT hr = GetAppFolderPattern(kind, false, folder);
        if (SUCCEEDED(hr))
            hr = AtomicFile::RemoveStaleTemporaries(folder);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    return result;
}

HRESULT CreateExpenseRecord(ExpenseId& id)
{
    ExpenseRecord record = ZeroedRecord();
    const HRESULT hr = CreateGuid(record.id);
    if (FAILED(hr))
        return hr;
    std::memcpy(record.magic, kRecordMagic, sizeof kRecordMagic);
    record.headerSize = kRecordHeaderSize;
    SetRecordText(record.vendor, kNewRecordVendor);
    const SystemTime today = LocalNow();
    record.date.year = today.year;
    record.date.month = today.month;
    record.date.day = today.day;
    if (FAILED(WriteExpenseRecord(record)))
        return E_FAIL;
    id = record.id;
    return S_OK;
}

HRESULT DeleteExpense(ExpenseCollection& collection, const ExpenseId& id)
{
    if (FAILED(collection.RemoveRecordById(id)))
        return E_FAIL;
    QString path;
    bool deleted = SUCCEEDED(RecordPathFor(id, path));
    if (deleted) {
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            deleted = ::unlink(native.constData()) == 0;
        }
    }
    if (!deleted)
        CurrentPrompt().showMessage(QString::fromUtf16(kDeleteFromCacheFailedText), QStringLiteral("Error"), PromptIcon::Error);
    // Most expenses never had a flag, so its absence is no failure here.
    (void)ClearSyncFlag(id);
    return S_OK;
}

} // namespace fdx
