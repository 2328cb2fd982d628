/*
 * Brings a loaded collection and its list in line with the record files by comparing each file's
 * stamp with the one remembered from its last read. RescanRecordFiles lists the files, takes the
 * collection's lock and runs a FolderRescan over them. A run first drops the table entries of
 * files that are gone, then reads files whose stamp is new, different or inconclusive, and only
 * then removes expenses that no file holds. The file table belongs to the collection and lasts
 * between rescans; holders and released ids are worked out anew.
 */
#include "core/RecordFolderScan.h"

#include "core/AppPaths.h"
#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <mutex>

namespace fdx {

namespace {

// The record files there are. A missing data folder holds none, so every expense read from it
// has gone; one that is there but cannot be opened says nothing of its files, although the
// enumeration would list none.
HRESULT ListRecordFiles(QStringList& paths)
{
    QString folder;
    if (FAILED(GetAppFolderPattern(AppFolderKind::Data, false, folder)))
        return E_FAIL;
    DIR* opened = ::opendir(QFile::encodeName(folder).constData());
    if (opened)
        ::closedir(opened);
    else if (errno != ENOENT)
        return HResultFromErrno(errno);
    return EnumerateRecordFiles(paths);
}

QString IdKey(const ExpenseId& id)
{
    return GuidToRegistryForm(id);
}

// Compares addresses, not contents, so `record` must be the collection's own object; gives -1 when
// the list lacks it.
int PositionIn(const ExpenseList& list, const ExpenseRecord* record)
{
    const auto& entries = list.entries();
    const auto found = std::find(entries.begin(), entries.end(), record);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

// The caller holds the collection's lock while the object is in use, and an object serves one run,
// since holders, released ids and the first failure build up in it.
class FolderRescan {
public:
    FolderRescan(ExpenseList& list, const ExpenseId* leaveAlone, RescanResult& result)
        : m_list(list)
        , m_collection(list.collection())
        , m_files(m_collection.recordFiles())
        , m_leaveAlone(leaveAlone)
        , m_result(result)
    {
    }

    HRESULT run(const QStringList& paths)
    {
        forgetVanished(paths);
        for (const QString& path : paths)
            takeUp(path);
        // Removal waits until the files are read, because an expense may have turned up under
        // another path. After a rename of a to b, forgetVanished releases the expense, takeUp
        // reads b, finds the bytes equal and makes b the holder, so nothing counts as added,
        // changed or removed.
        removeReleased();
        if (m_result.listChanged)
            note(m_list.SortList());
        return m_failure;
    }

private:
    bool isLeftAlone(const ExpenseId& id) const { return m_leaveAlone != nullptr && *m_leaveAlone == id; }

    void note(HRESULT hr)
    {
        if (FAILED(hr) && SUCCEEDED(m_failure))
            m_failure = hr;
    }

    void forgetVanished(const QStringList& paths)
    {
        const QSet<QString> present(paths.cbegin(), paths.cend());
        for (auto file = m_files.begin(); file != m_files.end();) {
            if (present.contains(file.key())) {
                // Claims are gathered before any file is read, so that a new file naming a held
                // expense is passed over wherever it stands in the listing.
                if (file->holdsRecord)
                    m_holders.insert(IdKey(file->id), file.key());
                ++file;
                continue;
            }
            if (file->holdsRecord && isLeftAlone(file->id)) {
                // The entry stays in the table, so a later rescan that no longer leaves this
                // expense alone finds the file gone and releases it.
                m_result.leftAlone = true;
                ++file;
                continue;
            }
            if (file->holdsRecord)
                m_released.append(file->id);
            file = m_files.erase(file);
        }
    }

    // Reads the file when it is new or its stamp says it may have changed, or when `force`.
    void takeUp(const QString& path, bool force = false)
    {
        // Taken before the read: a write that falls between the two leaves an older stamp in the
        // table, and the next rescan reads the file again.
        RecordFileStamp stamp;
        const HRESULT stamped = StampRecordFile(path, stamp);
        // A file gone since the listing is taken up by the rescan its removal brings.
        if (stamped == HResultFromErrno(ENOENT))
            return;
        if (FAILED(stamped)) {
            std::fprintf(stderr, "Skipping record file %s: it cannot be reached (0x%08X)\n", qPrintable(path),
                static_cast<unsigned>(stamped));
            return;
        }
        const auto known = m_files.constFind(path);
        const bool isKnown = known != m_files.cend();
        // Equal stamps settle it only when the remembered one was not recent. A file written 1 s
        // before it was stamped is read again even with equal fields; one written 10 s before is
        // not.
        if (!force && isKnown && !known->stamp.recent && known->stamp.sameFileAs(stamp))
            return;
        if (isKnown && known->holdsRecord && isLeftAlone(known->id)) {
            m_result.leftAlone = true;
            return;
        }
        ExpenseRecord read = ZeroedRecord();
        const HRESULT hr = ReadExpenseRecord(path, read);
        if (FAILED(hr)) {
            keepUnreadable(path, stamp, hr);
            return;
        }
        if (isLeftAlone(read.id)) {
            m_result.leftAlone = true;
            return;
        }
        if (isKnown && known->holdsRecord && !(known->id == read.id)) {
            m_released.append(known->id);
            m_holders.remove(IdKey(known->id));
        }
        const QString key = IdKey(read.id);
        const auto holder = m_holders.constFind(key);
        if (holder != m_holders.cend() && *holder != path) {
            if (!isKnown || !(known->id == read.id) || !known->stamp.sameFileAs(stamp))
                std::fprintf(stderr, "Skipping record file %s: its expense %s is read from %s\n", qPrintable(path),
                    qPrintable(key), qPrintable(*holder));
            // Entered without a record but with its id and stamp, which lets takeOver find it
            // later and keeps the same version from being reported again.
            m_files.insert(path, LoadedRecordFile { stamp, read.id, false, false });
            return;
        }
        const HRESULT stored = store(path, read);
        // Not entered, so that the next rescan tries again.
        if (FAILED(stored)) {
            note(stored);
            return;
        }
        m_files.insert(path, LoadedRecordFile { stamp, read.id, true, false });
        m_holders.insert(key, path);
    }

    // The expense read from an older version stays, and so does its claim on the file. Each
    // version is reported once, however often a rescan tries it.
    void keepUnreadable(const QString& path, const RecordFileStamp& stamp, HRESULT hr)
    {
        const auto known = m_files.constFind(path);
        LoadedRecordFile kept = known != m_files.cend() ? *known : LoadedRecordFile();
        if (!kept.unreadable || !kept.stamp.sameFileAs(stamp)) {
            if (hr == E_RECORD_TRUNCATED)
                std::fprintf(stderr, "Skipping record file %s: it ends inside its header\n", qPrintable(path));
            else
                std::fprintf(
                    stderr, "Skipping record file %s: it cannot be read (0x%08X)\n", qPrintable(path), static_cast<unsigned>(hr));
        }
        kept.stamp = stamp;
        kept.unreadable = true;
        m_files.insert(path, kept);
    }

    // Another file that names the expense, passed over while one held it, holds it now.
    bool takeOver(const ExpenseId& id)
    {
        // Collected first, because takeUp inserts into m_files, which must not happen while
        // iterating over it.
        QStringList candidates;
        for (auto file = m_files.cbegin(); file != m_files.cend(); ++file) {
            if (!file->holdsRecord && !file->unreadable && file->id == id)
                candidates.append(file.key());
        }
        for (const QString& path : std::as_const(candidates)) {
            // Forced, since the stamp may not have changed since the file was passed over. If
            // files a and b swap expenses 1 and 2, a is passed over while b still holds 2; b then
            // takes 1 and releases 2, and this call gives 2 to a.
            takeUp(path, true);
            if (m_holders.contains(IdKey(id)))
                return true;
        }
        return false;
    }

    HRESULT store(const QString& path, const ExpenseRecord& read)
    {
        ExpenseRecord* record = nullptr;
        if (FAILED(m_collection.FindRecordById(read.id, record)))
            return add(path, read);
        if (std::memcmp(record, &read, sizeof read) != 0)
            change(path, *record, read);
        return S_OK;
    }

    HRESULT add(const QString& path, const ExpenseRecord& read)
    {
        const HRESULT appended = m_collection.AppendRecordCopy(read);
        if (FAILED(appended))
            return appended;
        WarnOfImpossibleDate(path, read);
        ++m_result.added;
        // The list keeps pointers, so it is given the collection's copy, the last one after the
        // append, not `read`.
        ExpenseRecord* record = m_collection.RecordAtIndex(m_collection.count() - 1);
        if (m_list.Admits(*record))
            list(*record);
        return S_OK;
    }

    void change(const QString& path, ExpenseRecord& record, const ExpenseRecord& read)
    {
        // Both must be known before the overwrite below, since Admits judges the record's present
        // contents: afterwards a hidden record could not be told from one the filter had refused.
        const int position = PositionIn(m_list, &record);
        const bool hidden = position < 0 && m_list.Admits(record);
        record = read;
        WarnOfImpossibleDate(path, read);
        ++m_result.changed;
        if (position >= 0) {
            m_result.listChanged = true;
            if (!m_list.Admits(record))
                note(m_list.RemoveListEntry(static_cast<std::uint32_t>(position)));
        } else if (!hidden && m_list.Admits(record)) {
            list(record);
        }
    }

    void list(ExpenseRecord& record)
    {
        // A failure is noted but not returned, so store still succeeds and the file is entered as
        // holding the record.
        const HRESULT listed = m_list.AppendEntry(&record);
        note(listed);
        if (SUCCEEDED(listed))
            m_result.listChanged = true;
    }

    void removeReleased()
    {
        // By index: taking a file over may read it, and a read may release more.
        for (qsizetype i = 0; i < m_released.size(); ++i) {
            // A copy, because takeOver can append to m_released and move its storage.
            const ExpenseId id = m_released[i];
            if (m_holders.contains(IdKey(id)) || takeOver(id))
                continue;
            // None when the program deleted the expense itself.
            ExpenseRecord* record = nullptr;
            if (FAILED(m_collection.FindRecordById(id, record)))
                continue;
            const int position = PositionIn(m_list, record);
            if (position >= 0) {
                // Unlisted before it leaves the collection, and kept there when that fails, so
                // that the list is not left pointing at a removed record.
                const HRESULT unlisted = m_list.RemoveListEntry(static_cast<std::uint32_t>(position));
                note(unlisted);
                if (FAILED(unlisted))
                    continue;
                m_result.listChanged = true;
            }
            note(m_collection.RemoveRecordById(id));
            ++m_result.removed;
        }
    }

    ExpenseList& m_list;
    ExpenseCollection& m_collection;
    QHash<QString, LoadedRecordFile>& m_files;
    const ExpenseId* m_leaveAlone;
    RescanResult& m_result;
    // The file each expense is read from, by the registry form of its id.
    QHash<QString, QString> m_holders;
    // The expenses whose file went away or now holds another expense.
    QList<ExpenseId> m_released;
    HRESULT m_failure = S_OK;
};

} // namespace

HRESULT RescanRecordFiles(ExpenseList& list, const ExpenseId* leaveAlone, RescanResult& result)
{
    result = RescanResult();
    QStringList paths;
    const HRESULT listed = ListRecordFiles(paths);
    if (FAILED(listed))
        return listed;
    // Held for all reads and changes of the run. The mutex is not recursive, so the caller must
    // not hold it already.
    const std::lock_guard<std::mutex> guard(list.collection().lock());
    return FolderRescan(list, leaveAlone, result).run(paths);
}

} // namespace fdx
