#include "platform/RegistryDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fdx {

namespace {

// How long a call waits for another thread or program to finish its transaction.
constexpr int kBusyTimeoutMs = 10000;

// The lock programs take while they open the store. It is a kernel lock on a file that stays
// in place, so a program killed while holding it releases it as it dies; a lock file that
// names its holder could be left empty by a kill and then bar the store until it aged.
class OpenLock {
public:
    enum class Outcome { Held, Busy, CannotMake };

    explicit OpenLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
    }
    ~OpenLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;

    Outcome take(int timeoutMs)
    {
        if (m_fd < 0)
            return Outcome::CannotMake;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return Outcome::CannotMake;
            if (std::chrono::steady_clock::now() >= deadline)
                return Outcome::Busy;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Outcome::Held;
    }

private:
    int m_fd;
};

// Key ids use AUTOINCREMENT so that an id is never handed out again: a handle to a deleted key
// must keep failing, not turn into a handle to whatever key is created next. Values are
// ordered by their rowid, which an upsert keeps, so enumeration follows the order in which
// values were first set. Names are compared through their case-folded copy. The root, with
// no parent, is key 1 (RegistryDatabase::kRootId).
constexpr const char* kSchema = R"sql(
CREATE TABLE registry_keys (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent_id INTEGER,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    class_name TEXT NOT NULL,
    UNIQUE (parent_id, folded)
);
CREATE TABLE registry_values (
    seq INTEGER PRIMARY KEY,
    key_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    UNIQUE (key_id, folded)
);
CREATE INDEX registry_values_in_order ON registry_values (key_id, seq);
INSERT INTO registry_keys (id, parent_id, name, folded, class_name) VALUES (1, NULL, '', '', '');
INSERT INTO registry_keys (parent_id, name, folded, class_name) VALUES (1, 'Software', 'software', '');
PRAGMA user_version = 1;
)sql";

using StatementHandle = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// One use of a prepared statement; it is reset when the use ends, so no read lock outlives
// the call and the next call finds the statement fresh.
class Use {
public:
    explicit Use(sqlite3_stmt* statement)
        : m_statement(statement)
    {
    }
    ~Use()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    bool bind(int index, std::int64_t value) { return sqlite3_bind_int64(m_statement, index, value) == SQLITE_OK; }

    // A null pointer would be stored as NULL rather than as an empty text, hence the stand-in.
    bool bind(int index, QStringView text)
    {
        static const char16_t empty = 0;
        const void* chars = text.isEmpty() ? &empty : static_cast<const void*>(text.utf16());
        return sqlite3_bind_text64(m_statement, index, static_cast<const char*>(chars),
                   static_cast<sqlite3_uint64>(text.size()) * sizeof(char16_t), SQLITE_TRANSIENT, SQLITE_UTF16)
            == SQLITE_OK;
    }

    bool bindBlob(int index, const void* data, std::uint32_t size)
    {
        static const char empty = 0;
        return sqlite3_bind_blob64(m_statement, index, size ? data : &empty, size, SQLITE_TRANSIENT) == SQLITE_OK;
    }

    int step() { return sqlite3_step(m_statement); }

    std::int64_t integer(int column) const { return sqlite3_column_int64(m_statement, column); }

    // False only when SQLite runs out of memory converting the text: an empty text still has
    // its terminator and so a non-null pointer.
    bool text(int column, QString& out) const
    {
        const void* chars = sqlite3_column_text16(m_statement, column);
        if (!chars)
            return false;
        const int bytes = sqlite3_column_bytes16(m_statement, column);
        out = QString(static_cast<const QChar*>(chars), bytes / 2);
        return true;
    }

    // Valid until the next step or reset; null for an empty block.
    const void* blob(int column, std::uint32_t& size) const
    {
        const void* bytes = sqlite3_column_blob(m_statement, column);
        size = static_cast<std::uint32_t>(sqlite3_column_bytes(m_statement, column));
        return bytes;
    }

private:
    sqlite3_stmt* m_statement;
};

bool IsDamage(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What a full disk, a read-only mount or a folder without write permission give while the
// store is opened: its log and the log's index cannot be made or grown.
bool IsUnwritable(int rc)
{
    switch (rc & 0xFF) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

// One level. An empty name, which the registry takes for the key itself, is refused too, so
// that deleteTree can never be turned on the very key it is called on.
bool IsKeyName(QStringView name)
{
    return !name.isEmpty() && !name.contains(u'\\');
}

QString Folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

QByteArray Printable(const QString& path)
{
    return QFile::encodeName(path);
}

// RegQueryValueEx: the type and the stored size always come back, the bytes only when they
// fit. A buffer that is too small is left as it was, so a caller that takes ERROR_MORE_DATA
// for "missing" never works on part of a value.
RegStatus Deliver(
    std::int64_t storedType, const void* bytes, std::uint32_t stored, RegType* type, void* data, std::uint32_t* size)
{
    if (type)
        *type = static_cast<RegType>(static_cast<std::uint32_t>(storedType));
    const std::uint32_t capacity = size ? *size : 0;
    if (size)
        *size = stored;
    if (!data)
        return ERROR_SUCCESS;
    if (stored > capacity)
        return ERROR_MORE_DATA;
    if (stored)
        std::memcpy(data, bytes, stored);
    return ERROR_SUCCESS;
}

} // namespace

const char* RegistryDatabase::Sql(Statement which)
{
    switch (which) {
    case BeginRead:
        return "BEGIN DEFERRED";
    case BeginWrite:
        return "BEGIN IMMEDIATE";
    case Commit:
        return "COMMIT";
    case Rollback:
        return "ROLLBACK";
    case KeyExists:
        return "SELECT 1 FROM registry_keys WHERE id = ?1";
    case FindSubKey:
        return "SELECT id FROM registry_keys WHERE parent_id = ?1 AND folded = ?2";
    case InsertSubKey:
        return "INSERT INTO registry_keys (parent_id, name, folded, class_name) VALUES (?1, ?2, ?3, ?4)";
    case DeleteTreeValues:
        return "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
               "SELECT k.id FROM registry_keys AS k JOIN tree ON k.parent_id = tree.id) "
               "DELETE FROM registry_values WHERE key_id IN (SELECT id FROM tree)";
    case DeleteTreeKeys:
        return "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
               "SELECT k.id FROM registry_keys AS k JOIN tree ON k.parent_id = tree.id) "
               "DELETE FROM registry_keys WHERE id IN (SELECT id FROM tree)";
    case FindValue:
        return "SELECT type, data FROM registry_values WHERE key_id = ?1 AND folded = ?2";
    case UpsertValue:
        return "INSERT INTO registry_values (key_id, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
               "ON CONFLICT (key_id, folded) DO UPDATE SET type = excluded.type, data = excluded.data";
    case DeleteValue:
        return "DELETE FROM registry_values WHERE key_id = ?1 AND folded = ?2";
    case CountValues:
        return "SELECT count(*) FROM registry_values WHERE key_id = ?1";
    case ValueAt:
        return "SELECT name, type, data FROM registry_values WHERE key_id = ?1 ORDER BY seq LIMIT 1 OFFSET ?2";
    case StatementCount:
        break;
    }
    return nullptr;
}

// One call's transaction. Whatever has not been committed when it ends is rolled back; a read
// is simply ended that way, which for a transaction that wrote nothing is the same as COMMIT.
class RegistryDatabase::Transaction {
public:
    explicit Transaction(RegistryDatabase& db)
        : m_db(db)
    {
    }
    ~Transaction()
    {
        if (!m_open || sqlite3_get_autocommit(m_db.m_db))
            return;
        Use rollback(m_db.statement(Rollback));
        if (rollback.step() != SQLITE_DONE)
            m_db.ioFailed("roll back");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    RegStatus begin(Statement kind)
    {
        Use begin(m_db.statement(kind));
        if (begin.step() != SQLITE_DONE)
            return m_db.ioFailed("start a transaction");
        m_open = true;
        return ERROR_SUCCESS;
    }

    RegStatus commit()
    {
        Use commit(m_db.statement(Commit));
        if (commit.step() != SQLITE_DONE)
            return m_db.ioFailed("commit");
        m_open = false;
        return ERROR_SUCCESS;
    }

private:
    RegistryDatabase& m_db;
    bool m_open = false;
};

RegistryDatabase::RegistryDatabase(QString path)
    : m_path(std::move(path))
{
}

RegistryDatabase::~RegistryDatabase()
{
    closeStore();
}

namespace {

// Held while a store is opened, so that two threads opening one file share one connection.
std::mutex g_cacheMutex;
std::map<QString, std::weak_ptr<RegistryDatabase>> g_cache;
// The store last opened stays open between calls: every setting read opens its key anew,
// and opening a store checks it and takes a lock file, which is no work for each read.
std::shared_ptr<RegistryDatabase> g_lastOpened;

} // namespace

void RegistryDatabase::CloseIdle()
{
    std::shared_ptr<RegistryDatabase> released;
    {
        const std::lock_guard lock(g_cacheMutex);
        released = std::move(g_lastOpened);
    }
}

RegStatus RegistryDatabase::Open(const QString& path, std::shared_ptr<RegistryDatabase>& out)
{
    if (path.isEmpty())
        return ERROR_INVALID_PARAMETER;
    const QString absolutePath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const std::lock_guard lock(g_cacheMutex);
    std::erase_if(g_cache, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<RegistryDatabase>& cached = g_cache[absolutePath];
    if (std::shared_ptr<RegistryDatabase> open = cached.lock()) {
        g_lastOpened = open;
        out = std::move(open);
        return ERROR_SUCCESS;
    }
    std::shared_ptr<RegistryDatabase> db(new RegistryDatabase(absolutePath));
    const RegStatus status = db->connect();
    // A connection that can only read is kept by no one but its keys, so that the settings
    // can be changed again as soon as the disk has room.
    if (status != ERROR_SUCCESS || db->m_access != Access::ReadWrite) {
        g_cache.erase(absolutePath);
    } else {
        cached = db;
        g_lastOpened = db;
    }
    if (status == ERROR_SUCCESS)
        out = std::move(db);
    return status;
}

// Programs opening the store at the same moment take turns: SQLite reports "locked" at once,
// without waiting, to one of two connections that switch a new file to the write-ahead log
// together, and only one of them may move a damaged file aside.
RegStatus RegistryDatabase::connect()
{
    OpenLock lock(m_path + QStringLiteral(".open-lock"));
    const OpenLock::Outcome taken = lock.take(kBusyTimeoutMs);
    if (taken == OpenLock::Outcome::CannotMake)
        return connectForReading();
    if (taken == OpenLock::Outcome::Busy) {
        std::fprintf(stderr, "fendrix-expense: settings store %s: another program kept its lock file too long\n",
            Printable(m_path).constData());
        return ERROR_REGISTRY_IO_FAILED;
    }
    Health health = openStore();
    if (health == Health::Damaged) {
        closeStore();
        if (!moveDamagedAside())
            return ERROR_REGISTRY_IO_FAILED;
        health = openStore();
    }
    if (health == Health::Unwritable) {
        closeStore();
        return connectForReading();
    }
    if (health != Health::Ok) {
        closeStore();
        return ERROR_REGISTRY_IO_FAILED;
    }
    return ERROR_SUCCESS;
}

// Neither the lock file nor SQLite's own files can be made in a folder that takes no new
// data, yet nothing needs writing to read a value. A connection that shares the write-ahead
// log works where that log and its index are already there (another program has the store
// open); otherwise the main file is read alone, which is the whole store as long as no log
// holds changes not yet copied into it. Nothing here writes, so the lock is not needed.
RegStatus RegistryDatabase::connectForReading()
{
    m_access = Access::ReadOnly;
    Health health = openStore();
    if (health == Health::Unwritable) {
        closeStore();
        if (logHoldsChanges()) {
            std::fprintf(stderr,
                "fendrix-expense: settings store %s cannot be read while it cannot be written: "
                "%s-wal holds changes not yet merged into it\n",
                Printable(m_path).constData(), Printable(m_path).constData());
            return ERROR_REGISTRY_IO_FAILED;
        }
        m_access = Access::Immutable;
        health = openStore();
    }
    if (health != Health::Ok) {
        if (health == Health::Damaged)
            std::fprintf(stderr, "fendrix-expense: the settings store %s could not be read\n", Printable(m_path).constData());
        closeStore();
        return ERROR_REGISTRY_IO_FAILED;
    }
    // Said once: every setting read opens the store anew while it can only be read.
    static std::atomic<bool> told { false };
    if (!told.exchange(true))
        std::fprintf(stderr,
            "fendrix-expense: settings store %s cannot be written now (is its disk full or read-only?); "
            "the settings are read but cannot be changed\n",
            Printable(m_path).constData());
    return ERROR_SUCCESS;
}

bool RegistryDatabase::logHoldsChanges() const
{
    const QFileInfo log(m_path + QStringLiteral("-wal"));
    return log.exists() && log.size() > 0;
}

// A failure here leaves the connection for closeStore(), which also rolls back a transaction
// that is still open.
RegistryDatabase::Health RegistryDatabase::openStore()
{
    int rc = SQLITE_OK;
    switch (m_access) {
    case Access::ReadWrite:
        rc = sqlite3_open_v2(Printable(m_path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case Access::ReadOnly:
        rc = sqlite3_open_v2(Printable(m_path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        break;
    case Access::Immutable: {
        // "immutable" makes SQLite take no locks and open neither the log nor its index.
        const QByteArray uri = QUrl::fromLocalFile(m_path).toEncoded() + "?immutable=1";
        rc = sqlite3_open_v2(uri.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        break;
    }
    }
    if (rc != SQLITE_OK)
        return judge(rc, "open");
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);

    // Until the file has passed its check, closing must not checkpoint: that would write the
    // log into a damaged file and then delete the log, and both are to be kept as found. The
    // store is small, so it is checked whole at every open: damage found now is moved aside
    // and leaves the user with working settings, damage found later only fails calls.
    rc = sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (rc != SQLITE_OK)
        return judge(rc, "configure");
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &raw, nullptr);
    const StatementHandle check(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK)
        return judge(rc, "check");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW)
        return judge(rc, "check");
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0)
        return Health::Damaged;
    sqlite3_reset(check.get());
    rc = sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (rc != SQLITE_OK)
        return judge(rc, "configure");
    if (m_access == Access::ReadWrite) {
        if (const Health prepared = prepareForWriting(); prepared != Health::Ok)
            return prepared;
    }
    for (std::size_t i = 0; i < StatementCount; ++i) {
        rc = sqlite3_prepare_v2(m_db, Sql(static_cast<Statement>(i)), -1, &m_statements[i], nullptr);
        if (rc != SQLITE_OK)
            return judge(rc, "prepare its statements");
    }
    return Health::Ok;
}

// The write-ahead log lets other programs read while one writes. FULL syncs the log at every
// commit: settings change seldom, and a value the program was told is saved has to survive a
// power cut, which NORMAL does not promise in WAL mode.
RegistryDatabase::Health RegistryDatabase::prepareForWriting()
{
    int rc = sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return judge(rc, "switch to the write-ahead log");
    rc = sqlite3_exec(m_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return judge(rc, "set synchronous writes");
    return createSchemaIfNew();
}

// In one write transaction, so that a program stopped halfway leaves no half-made store behind.
RegistryDatabase::Health RegistryDatabase::createSchemaIfNew()
{
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return judge(rc, "start creating its tables");
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &raw, nullptr);
    const StatementHandle version(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK)
        return judge(rc, "read its version");
    rc = sqlite3_step(version.get());
    if (rc != SQLITE_ROW)
        return judge(rc, "read its version");
    if (sqlite3_column_int(version.get(), 0) == 0) {
        rc = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return judge(rc, "create its tables");
    }
    sqlite3_reset(version.get());
    rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return judge(rc, "create its tables");
    return Health::Ok;
}

void RegistryDatabase::closeStore()
{
    for (sqlite3_stmt*& statement : m_statements) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (m_db && sqlite3_close(m_db) != SQLITE_OK)
        std::fprintf(stderr, "fendrix-expense: settings store %s: cannot close: %s\n", Printable(m_path).constData(),
            sqlite3_errmsg(m_db));
    m_db = nullptr;
}

// Damage is not worth a message of its own: the caller moves the file aside and says so. Nor
// is a folder that takes no new data, as long as the caller has a way of reading left.
RegistryDatabase::Health RegistryDatabase::judge(int rc, const char* what)
{
    if (IsDamage(rc))
        return Health::Damaged;
    if (IsUnwritable(rc) && m_access != Access::Immutable)
        return Health::Unwritable;
    std::fprintf(stderr, "fendrix-expense: settings store %s: cannot %s: %s\n", Printable(m_path).constData(), what,
        m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    return Health::Failed;
}

// The file and its log keep SQLite's naming (X, X-wal, X-shm) under the new name, so the moved
// store can still be opened as it was for a look at what it held.
bool RegistryDatabase::moveDamagedAside()
{
    static const QString kCompanions[] = { QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal") };
    const auto taken = [](const QString& name) {
        return QFileInfo::exists(name)
            || std::any_of(std::begin(kCompanions), std::end(kCompanions),
                [&name](const QString& companion) { return QFileInfo::exists(name + companion); });
    };
    const QString base
        = m_path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; taken(target); ++n)
        target = base + u'-' + QString::number(n);

    const auto move = [](const QString& from, const QString& to) {
        QFile file(from);
        if (file.rename(to))
            return true;
        std::fprintf(stderr, "fendrix-expense: cannot move the damaged settings store %s to %s: %s\n",
            Printable(from).constData(), Printable(to).constData(), qPrintable(file.errorString()));
        return false;
    };
    if (!move(m_path, target))
        return false;
    for (const QString& companion : kCompanions) {
        if (QFileInfo::exists(m_path + companion) && !move(m_path + companion, target + companion))
            return false;
    }
    std::fprintf(stderr,
        "fendrix-expense: the settings store %s could not be read; it was moved to %s and a new one "
        "was started\n",
        Printable(m_path).constData(), Printable(target).constData());
    return true;
}

RegStatus RegistryDatabase::ioFailed(const char* what)
{
    std::fprintf(
        stderr, "fendrix-expense: settings store %s: cannot %s: %s\n", Printable(m_path).constData(), what, sqlite3_errmsg(m_db));
    return ERROR_REGISTRY_IO_FAILED;
}

RegStatus RegistryDatabase::requireKey(std::int64_t key)
{
    Use find(statement(KeyExists));
    if (!find.bind(1, key))
        return ioFailed("look up a key");
    switch (find.step()) {
    case SQLITE_ROW:
        return ERROR_SUCCESS;
    case SQLITE_DONE:
        return ERROR_KEY_DELETED;
    default:
        return ioFailed("look up a key");
    }
}

RegStatus RegistryDatabase::findSubKey(std::int64_t parent, QStringView name, std::int64_t& child)
{
    Use find(statement(FindSubKey));
    if (!find.bind(1, parent) || !find.bind(2, Folded(name)))
        return ioFailed("look up a subkey");
    switch (find.step()) {
    case SQLITE_ROW:
        child = find.integer(0);
        return ERROR_SUCCESS;
    case SQLITE_DONE:
        return ERROR_FILE_NOT_FOUND;
    default:
        return ioFailed("look up a subkey");
    }
}

RegStatus RegistryDatabase::openSubKey(std::int64_t parent, QStringView name, std::int64_t& child)
{
    if (!IsKeyName(name))
        return ERROR_INVALID_PARAMETER;
    const std::lock_guard lock(m_mutex);
    Transaction transaction(*this);
    RegStatus status = transaction.begin(BeginRead);
    if (status == ERROR_SUCCESS)
        status = requireKey(parent);
    if (status == ERROR_SUCCESS)
        status = findSubKey(parent, name, child);
    return status;
}

RegStatus RegistryDatabase::createSubKey(
    std::int64_t parent, QStringView name, QStringView className, std::int64_t& child, bool& created)
{
    if (!IsKeyName(name))
        return ERROR_INVALID_PARAMETER;
    const std::lock_guard lock(m_mutex);
    // The key is looked for in a read first, so that opening the settings key, which creates
    // it only when missing, takes no write lock and works on a store that can only be read.
    // The write looks again, as another program may have made the key in between.
    const auto find = [&](Statement kind, Transaction& transaction) {
        RegStatus status = transaction.begin(kind);
        if (status == ERROR_SUCCESS)
            status = requireKey(parent);
        if (status == ERROR_SUCCESS)
            status = findSubKey(parent, name, child);
        if (status == ERROR_SUCCESS)
            created = false;
        return status;
    };
    RegStatus status = ERROR_SUCCESS;
    {
        Transaction read(*this);
        status = find(BeginRead, read);
    }
    if (status != ERROR_FILE_NOT_FOUND)
        return status;
    Transaction transaction(*this);
    status = find(BeginWrite, transaction);
    if (status != ERROR_FILE_NOT_FOUND)
        return status;
    {
        Use insert(statement(InsertSubKey));
        if (!insert.bind(1, parent) || !insert.bind(2, name) || !insert.bind(3, Folded(name)) || !insert.bind(4, className)
            || insert.step() != SQLITE_DONE)
            return ioFailed("create a key");
    }
    const std::int64_t id = sqlite3_last_insert_rowid(m_db);
    status = transaction.commit();
    if (status == ERROR_SUCCESS) {
        child = id;
        created = true;
    }
    return status;
}

RegStatus RegistryDatabase::deleteTree(std::int64_t parent, QStringView name)
{
    if (!IsKeyName(name))
        return ERROR_INVALID_PARAMETER;
    const std::lock_guard lock(m_mutex);
    Transaction transaction(*this);
    std::int64_t child = 0;
    RegStatus status = transaction.begin(BeginWrite);
    if (status == ERROR_SUCCESS)
        status = requireKey(parent);
    if (status == ERROR_SUCCESS)
        status = findSubKey(parent, name, child);
    if (status != ERROR_SUCCESS)
        return status;
    for (const Statement step : { DeleteTreeValues, DeleteTreeKeys }) {
        Use erase(statement(step));
        if (!erase.bind(1, child) || erase.step() != SQLITE_DONE)
            return ioFailed("delete a key");
    }
    return transaction.commit();
}

RegStatus RegistryDatabase::queryValue(std::int64_t key, QStringView name, RegType* type, void* data, std::uint32_t* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    const std::lock_guard lock(m_mutex);
    Transaction transaction(*this);
    RegStatus status = transaction.begin(BeginRead);
    if (status == ERROR_SUCCESS)
        status = requireKey(key);
    if (status != ERROR_SUCCESS)
        return status;
    Use find(statement(FindValue));
    if (!find.bind(1, key) || !find.bind(2, Folded(name)))
        return ioFailed("look up a value");
    switch (find.step()) {
    case SQLITE_ROW:
        break;
    case SQLITE_DONE:
        return ERROR_FILE_NOT_FOUND;
    default:
        return ioFailed("look up a value");
    }
    std::uint32_t stored = 0;
    const void* bytes = find.blob(1, stored);
    return Deliver(find.integer(0), bytes, stored, type, data, size);
}

RegStatus RegistryDatabase::setValue(std::int64_t key, QStringView name, RegType type, const void* data, std::uint32_t size)
{
    if ((type == REG_DWORD && size != 4) || (!data && size))
        return ERROR_INVALID_PARAMETER;
    const std::lock_guard lock(m_mutex);
    Transaction transaction(*this);
    RegStatus status = transaction.begin(BeginWrite);
    if (status == ERROR_SUCCESS)
        status = requireKey(key);
    if (status != ERROR_SUCCESS)
        return status;
    {
        Use upsert(statement(UpsertValue));
        if (!upsert.bind(1, key) || !upsert.bind(2, name) || !upsert.bind(3, Folded(name))
            || !upsert.bind(4, static_cast<std::int64_t>(type)) || !upsert.bindBlob(5, data, size)
            || upsert.step() != SQLITE_DONE)
            return ioFailed("set a value");
    }
    return transaction.commit();
}

RegStatus RegistryDatabase::deleteValue(std::int64_t key, QStringView name)
{
    const std::lock_guard lock(m_mutex);
    Transaction transaction(*this);
    RegStatus status = transaction.begin(BeginWrite);
    if (status == ERROR_SUCCESS)
        status = requireKey(key);
    if (status != ERROR_SUCCESS)
        return status;
    {
        Use erase(statement(DeleteValue));
        if (!erase.bind(1, key) || !erase.bind(2, Folded(name)) || erase.step() != SQLITE_DONE)
            return ioFailed("delete a value");
    }
    if (sqlite3_changes(m_db) == 0)
        return ERROR_FILE_NOT_FOUND;
    return transaction.commit();
}

RegStatus RegistryDatabase::queryValueCount(std::int64_t key, std::uint32_t& count)
{
    const std::lock_guard lock(m_mutex);
    Transaction transaction(*this);
    RegStatus status = transaction.begin(BeginRead);
    if (status == ERROR_SUCCESS)
        status = requireKey(key);
    if (status != ERROR_SUCCESS)
        return status;
    Use countValues(statement(CountValues));
    if (!countValues.bind(1, key) || countValues.step() != SQLITE_ROW)
        return ioFailed("count values");
    count = static_cast<std::uint32_t>(countValues.integer(0));
    return ERROR_SUCCESS;
}

RegStatus RegistryDatabase::enumValue(std::int64_t key, std::uint32_t index, char16_t* name, std::uint32_t* nameChars,
    RegType* type, void* data, std::uint32_t* size)
{
    if (!name || !nameChars || (data && !size))
        return ERROR_INVALID_PARAMETER;
    const std::lock_guard lock(m_mutex);
    Transaction transaction(*this);
    RegStatus status = transaction.begin(BeginRead);
    if (status == ERROR_SUCCESS)
        status = requireKey(key);
    if (status != ERROR_SUCCESS)
        return status;
    Use at(statement(ValueAt));
    if (!at.bind(1, key) || !at.bind(2, static_cast<std::int64_t>(index)))
        return ioFailed("list values");
    switch (at.step()) {
    case SQLITE_ROW:
        break;
    case SQLITE_DONE:
        return ERROR_NO_MORE_ITEMS;
    default:
        return ioFailed("list values");
    }
    QString valueName;
    if (!at.text(0, valueName))
        return ioFailed("read a value name");
    std::uint32_t stored = 0;
    const void* bytes = at.blob(2, stored);

    // The name's length comes back even when it does not fit, so the caller knows what to
    // allocate; neither buffer is touched unless both fit.
    const auto length = static_cast<std::uint32_t>(valueName.size());
    const bool nameFits = length < *nameChars;
    *nameChars = length;
    if (!nameFits) {
        Deliver(at.integer(1), bytes, stored, type, nullptr, size);
        return ERROR_MORE_DATA;
    }
    status = Deliver(at.integer(1), bytes, stored, type, data, size);
    if (status == ERROR_SUCCESS) {
        std::copy_n(valueName.utf16(), length, name);
        name[length] = 0;
    }
    return status;
}

RegStatus RegistryDatabase::flush(std::int64_t key)
{
    const std::lock_guard lock(m_mutex);
    Transaction transaction(*this);
    const RegStatus status = transaction.begin(BeginRead);
    return status == ERROR_SUCCESS ? requireKey(key) : status;
}

} // namespace fdx
