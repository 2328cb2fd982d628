#pragma once

#include "platform/Registry.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace fdx {

// The SQLite file behind RegKey. One connection per file is shared by every key opened on it
// in this process; each call below is one transaction, taken under m_mutex so that threads
// sharing the connection never interleave, and with SQLite's file locks so that other
// processes never see or overwrite half a change.
class RegistryDatabase {
public:
    // The root key, which stands for HKEY_CURRENT_USER.
    static constexpr std::int64_t kRootId = 1;

    // The store in `path`, opened on first use and shared while any key of it stays open.
    // Where its folder takes no new data (a full disk, a read-only mount) the store is opened
    // for reading only: every read works and every write fails. Such a connection is shared
    // by no later call, so each open tries for writing again.
    static RegStatus Open(const QString& path, std::shared_ptr<RegistryDatabase>& out);
    static void CloseIdle();

    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    RegStatus openSubKey(std::int64_t parent, QStringView name, std::int64_t& child);
    RegStatus createSubKey(std::int64_t parent, QStringView name, QStringView className, std::int64_t& child, bool& created);
    RegStatus deleteTree(std::int64_t parent, QStringView name);

    RegStatus queryValue(std::int64_t key, QStringView name, RegType* type, void* data, std::uint32_t* size);
    RegStatus setValue(std::int64_t key, QStringView name, RegType type, const void* data, std::uint32_t size);
    RegStatus deleteValue(std::int64_t key, QStringView name);
    RegStatus queryValueCount(std::int64_t key, std::uint32_t& count);
    RegStatus enumValue(std::int64_t key, std::uint32_t index, char16_t* name, std::uint32_t* nameChars, RegType* type,
        void* data, std::uint32_t* size);
    RegStatus flush(std::int64_t key);

private:
    // Unwritable: the store could not be opened for writing because its folder takes no new
    // data (a full disk, a read-only mount, no write permission); it may still be read.
    enum class Health { Ok, Damaged, Unwritable, Failed };
    // ReadWrite is the rule. ReadOnly shares the write-ahead log with other programs; Immutable
    // reads the main file alone and is taken only when no log holds changes outside it.
    enum class Access { ReadWrite, ReadOnly, Immutable };
    enum Statement : std::size_t {
        BeginRead,
        BeginWrite,
        Commit,
        Rollback,
        KeyExists,
        FindSubKey,
        InsertSubKey,
        DeleteTreeValues,
        DeleteTreeKeys,
        FindValue,
        UpsertValue,
        DeleteValue,
        CountValues,
        ValueAt,
        StatementCount
    };
    class Transaction;

    static const char* Sql(Statement which);

    explicit RegistryDatabase(QString path);

    RegStatus connect();
    RegStatus connectForReading();
    bool logHoldsChanges() const;
    Health openStore();
    Health prepareForWriting();
    Health createSchemaIfNew();
    void closeStore();
    bool moveDamagedAside();
    Health judge(int rc, const char* what);

    sqlite3_stmt* statement(Statement which) const { return m_statements[which]; }
    RegStatus requireKey(std::int64_t key);
    RegStatus findSubKey(std::int64_t parent, QStringView name, std::int64_t& child);
    RegStatus ioFailed(const char* what);

    const QString m_path;
    Access m_access = Access::ReadWrite;
    sqlite3* m_db = nullptr;
    std::array<sqlite3_stmt*, StatementCount> m_statements {};
    std::mutex m_mutex;
};

} // namespace fdx
