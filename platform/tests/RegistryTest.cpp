/*
 * Exercises the registry calls against a SQLite file in a temporary configuration folder. Small
 * helpers pair each call with the bytes it should return, and some tests read the file directly
 * for what the calls do not show. Threads and forked children check concurrent use. The later
 * tests harm the store on purpose, through damaged files, a SQLite file layer that fails from a
 * chosen write on, and a full or read-only mount, and then compare what can still be read.
 */
#include "platform/Registry.h"

#include "tests/fixtures/ScratchMount.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fdx {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// REG_SZ as the program stores it: UTF-16 with the terminating zero.
QByteArray Text(QStringView text)
{
    // The length counts 16-bit units, so the byte count is doubled. With the terminator appended,
    // "Hello, world" takes 12 * 2 + 2 = 26 bytes.
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append(2, '\0');
    return bytes;
}

QByteArray Dword(std::uint32_t value)
{
    // Four bytes in the order of the machine running the test.
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reproducible bytes that no file format would take for its own.
QByteArray Noise(int size, std::uint32_t seed)
{
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        // An xorshift step: the same seed repeats the same bytes, and different seeds keep two
        // damaged files apart. The seed must not be 0, which would yield only zeros.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        byte = static_cast<char>(seed);
    }
    return bytes;
}

RegStatus Set(const RegKey& key, QStringView name, RegType type, const QByteArray& bytes)
{
    // An empty array still passes a non-null pointer, so a value of no bytes differs from a call
    // without a buffer.
    return key.setValue(name, type, bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
}

// Type and bytes are compared together, so a value that keeps its bytes but changes its kind
// counts as different.
struct Stored {
    RegType type = REG_NONE;
    QByteArray bytes;
    friend bool operator==(const Stored&, const Stored&) = default;
};

// GoogleTest finds this overload by the argument's type and uses it to print a failed comparison.
void PrintTo(const Stored& value, std::ostream* out)
{
    *out << "type " << value.type << " bytes " << value.bytes.toHex().constData();
}

// Asks for the size first, then reads into a buffer of exactly that size.
RegStatus Query(const RegKey& key, QStringView name, Stored& out)
{
    std::uint32_t size = 0;
    RegStatus status = key.queryValue(name, &out.type, nullptr, &size);
    if (status != ERROR_SUCCESS)
        return status;
    out.bytes.resize(size);
    status = key.queryValue(name, &out.type, out.bytes.data(), &size);
    // The size reported on the second call must agree with the first, or the buffer was sized for
    // something else.
    EXPECT_EQ(size, static_cast<std::uint32_t>(out.bytes.size()));
    return status;
}

struct Entry {
    std::string name;
    RegType type = REG_NONE;
    QByteArray bytes;
    friend bool operator==(const Entry&, const Entry&) = default;
};

void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << '"' << entry.name << "\" type " << entry.type << " bytes " << entry.bytes.toHex().constData();
}

// Every value of the key, in enumeration order.
std::vector<Entry> Enumerate(const RegKey& key)
{
    std::vector<Entry> entries;
    for (std::uint32_t index = 0;; ++index) {
        char16_t name[512];
        std::uint32_t nameChars = std::size(name);
        std::uint32_t size = 0;
        Entry entry;
        // Without a data buffer this call yields the name, the type and the size needed.
        RegStatus status = key.enumValue(index, name, &nameChars, &entry.type, nullptr, &size);
        // The regular end of the loop; another failure is recorded below and returns what was
        // gathered so far.
        if (status == ERROR_NO_MORE_ITEMS)
            return entries;
        entry.bytes.resize(size);
        // The first call replaced the capacity with the length of the name, so the capacity has to
        // be set again.
        nameChars = std::size(name);
        if (status == ERROR_SUCCESS)
            status = key.enumValue(index, name, &nameChars, &entry.type, entry.bytes.data(), &size);
        if (status != ERROR_SUCCESS) {
            ADD_FAILURE() << "enumValue(" << index << ") returned " << status;
            return entries;
        }
        // By now nameChars is the length without the terminator.
        entry.name = QString::fromUtf16(name, nameChars).toStdString();
        entries.push_back(std::move(entry));
    }
}

// Reads the store file itself, for what the registry calls do not show (a key's spelling and
// class) and for rows that no key can reach any more. One text per row, from column 0.
std::vector<std::string> SelectFromStore(const QString& path, const char* sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(db);
        // SQLite can hand out a connection even when opening fails, for its error text, and that
        // one needs closing too.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        // Column 0 must not be NULL in a query passed here: its text would be a null pointer, from
        // which no std::string can be made.
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    // The statement goes first, because a connection with an open statement refuses to close.
    // After a failed prepare the pointer is null, which SQLite accepts.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Pairs a call with its name, so that a loop over all of them can say which one failed.
struct NamedCall {
    const char* name;
    std::function<RegStatus(const RegKey&)> call;
};

// Every call a handle offers, for the rules that hold for all of them.
std::vector<NamedCall> EveryCall()
{
    // The arguments are valid in themselves, so a failure comes from the handle. The order matters
    // to a reader of KeyDeletedByAnotherProgramFailsInTheOneHoldingIt, whose exit code counts
    // positions in this list.
    return {
        { "openSubKey",
            [](const RegKey& key) {
                RegKey out;
                return key.openSubKey(u"Child", out);
            } },
        { "createSubKey",
            [](const RegKey& key) {
                RegKey out;
                return key.createSubKey(u"Child", u"", out);
            } },
        { "deleteTree", [](const RegKey& key) { return key.deleteTree(u"Child"); } },
        { "queryValue",
            [](const RegKey& key) {
                std::uint32_t size = 0;
                return key.queryValue(u"Value", nullptr, nullptr, &size);
            } },
        { "setValue", [](const RegKey& key) { return Set(key, u"Value", REG_DWORD, Dword(1)); } },
        { "deleteValue", [](const RegKey& key) { return key.deleteValue(u"Value"); } },
        { "queryValueCount",
            [](const RegKey& key) {
                std::uint32_t count = 0;
                return key.queryValueCount(count);
            } },
        { "enumValue",
            [](const RegKey& key) {
                char16_t name[16];
                std::uint32_t nameChars = std::size(name);
                return key.enumValue(0, name, &nameChars, nullptr, nullptr, nullptr);
            } },
        { "flush", [](const RegKey& key) { return key.flush(); } },
    };
}

// Software in the store under the current XDG_CONFIG_HOME.
RegKey OpenSoftware()
{
    // This handle closes on return while callers go on using the result, so a key has to work
    // without its parent handle.
    RegKey root;
    RegKey software;
    EXPECT_EQ(RegKey::OpenCurrentUser(root), ERROR_SUCCESS);
    EXPECT_EQ(root.openSubKey(u"Software", software), ERROR_SUCCESS);
    return software;
}

RegKey Create(const RegKey& parent, QStringView name)
{
    RegKey key;
    // EXPECT, since the ASSERT macros return without a value and fit only void functions.
    EXPECT_EQ(parent.createSubKey(name, u"", key), ERROR_SUCCESS) << name.toString().toStdString();
    return key;
}

QString WriterValueName(int writer, int index)
{
    return QStringLiteral("writer-%1-value-%2").arg(writer).arg(index);
}

std::uint32_t WriterValue(int writer, int index)
{
    // Distinct for each writer while the index stays below 100000: writer 1 and index 149 give
    // 100149. A value stored under another writer's name would therefore show.
    return static_cast<std::uint32_t>(writer * 100000 + index);
}

// Writes its share of values into Software\Shared, which every writer creates or opens, and
// reads each one back at once; the first failure is the result.
RegStatus WriteShare(const RegKey& software, int writer, int count)
{
    // Reports by status instead of by test macros, because it also runs in forked children, whose
    // recorded failures would never reach the parent.
    RegKey shared;
    RegStatus status = software.createSubKey(u"Shared", u"", shared);
    for (int i = 0; i < count && status == ERROR_SUCCESS; ++i) {
        const QString name = WriterValueName(writer, i);
        const std::uint32_t expected = WriterValue(writer, i);
        status = Set(shared, name, REG_DWORD, Dword(expected));
        std::uint32_t read = 0;
        std::uint32_t size = sizeof read;
        if (status == ERROR_SUCCESS)
            status = shared.queryValue(name, nullptr, &read, &size);
        // A wrong number read back is turned into an error status, so the caller has one result to
        // check.
        if (status == ERROR_SUCCESS && read != expected)
            status = ERROR_REGISTRY_IO_FAILED;
    }
    return status;
}

void ExpectEveryShare(int writers, int count)
{
    const RegKey software = OpenSoftware();
    RegKey shared;
    ASSERT_EQ(software.openSubKey(u"Shared", shared), ERROR_SUCCESS);
    std::uint32_t total = 0;
    EXPECT_EQ(shared.queryValueCount(total), ERROR_SUCCESS);
    // The total catches values too many as well as lost ones: 4 writers with 150 values make 600.
    EXPECT_EQ(total, static_cast<std::uint32_t>(writers * count));
    for (int writer = 0; writer < writers; ++writer) {
        for (int i = 0; i < count; ++i) {
            Stored value;
            ASSERT_EQ(Query(shared, WriterValueName(writer, i), value), ERROR_SUCCESS) << writer << "/" << i;
            EXPECT_EQ(value, (Stored { REG_DWORD, Dword(WriterValue(writer, i)) }));
        }
    }
}

// Runs `body` in a child process. The caller must hold no open store: a SQLite connection
// must not cross fork(), so the child opens its own.
pid_t Fork(const std::function<int()>& body)
{
    const pid_t pid = fork();
    // _exit skips the static destructors and exit handlers inherited from the parent, and keeps
    // the child from returning into the test run.
    if (pid == 0)
        _exit(body());
    return pid;
}

int ExitCode(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    // A child killed by a signal gives -1, as does a failed fork or wait, so neither can pass for
    // exit code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RegistryTest : public test::TempEnvironment {
protected:
    QString storeFolder() const { return QFileInfo(registryPath()).path(); }

    // Damaged stores moved aside, without their -wal, -shm and -journal companions.
    QStringList damagedCopies() const
    {
        QStringList copies;
        const QDir folder(storeFolder());
        // The pattern also matches the companions, because their suffix comes after the whole name
        // of the copy; hence the filter below.
        for (const QString& name : folder.entryList({ QStringLiteral("registry.sqlite3.damaged-*") }, QDir::Files)) {
            if (!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm"))
                && !name.endsWith(QLatin1String("-journal")))
                copies.append(folder.filePath(name));
        }
        return copies;
    }
};

TEST_F(RegistryTest, FreshStoreHoldsOnlySoftware)
{
    RegKey root;
    ASSERT_EQ(RegKey::OpenCurrentUser(root), ERROR_SUCCESS);
    EXPECT_TRUE(QFileInfo::exists(registryPath()));
    RegKey software;
    EXPECT_EQ(root.openSubKey(u"Software", software), ERROR_SUCCESS);
    // Starts at 1, so a call that leaves the count untouched fails the check for 0.
    std::uint32_t count = 1;
    EXPECT_EQ(software.queryValueCount(count), ERROR_SUCCESS);
    EXPECT_EQ(count, 0u);
    RegKey missing;
    EXPECT_EQ(software.openSubKey(u"Fendrix", missing), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(root.flush(), ERROR_SUCCESS);
}

TEST_F(RegistryTest, StoreFollowsXdgConfigHomeAtEveryOpen)
{
    // Stays open while the variable changes, so the second open has to choose its store by the new
    // path and not reuse this one.
    const RegKey first = OpenSoftware();
    EXPECT_EQ(Set(first, u"Where", REG_SZ, Text(u"first")), ERROR_SUCCESS);

    const QString elsewhere = root() + QStringLiteral("/elsewhere");
    qputenv("XDG_CONFIG_HOME", elsewhere.toUtf8());
    const RegKey second = OpenSoftware();
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/fendrix-expense/registry.sqlite3")));
    Stored value;
    EXPECT_EQ(Query(second, u"Where", value), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, EmptyAndClosedHandlesFailEveryCall)
{
    RegKey closed = OpenSoftware();
    closed.close();
    EXPECT_FALSE(closed.isOpen());
    // One handle was never opened, the other is a copy of a closed one; both have to fail alike.
    for (const RegKey& key : { RegKey(), closed }) {
        for (const NamedCall& call : EveryCall())
            EXPECT_EQ(call.call(key), ERROR_INVALID_HANDLE) << call.name;
    }
}

TEST_F(RegistryTest, SubKeyNamesIgnoreCaseAndKeepTheirFirstSpellingAndClass)
{
    struct Case {
        const char16_t* created;
        const char16_t* reopened;
    };
    // The second spelling differs only in case, also outside ASCII, so folding the letters A to Z
    // alone would not find these keys.
    const Case cases[] = {
        { u"Fendrix", u"FENDRIX" }, { u"Ärger", u"äRGER" }, { u"Σίσυφος", u"ΣΊΣΥΦΟΣ" }, // final sigma folds like the others
    };
    const RegKey software = OpenSoftware();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.created).toStdString());
        RegKey first;
        bool created = false;
        ASSERT_EQ(software.createSubKey(c.created, QStringLiteral("class of %1").arg(c.created), first, &created), ERROR_SUCCESS);
        EXPECT_TRUE(created);

        RegKey second;
        // Opens the existing key; the class given here must be ignored, which the query at the end
        // confirms.
        ASSERT_EQ(software.createSubKey(c.reopened, u"another class", second, &created), ERROR_SUCCESS);
        EXPECT_FALSE(created);
        EXPECT_EQ(Set(second, u"Marker", REG_DWORD, Dword(42)), ERROR_SUCCESS);

        RegKey third;
        ASSERT_EQ(software.openSubKey(c.reopened, third), ERROR_SUCCESS);
        // The marker was written through the second handle. Seeing it through the others shows
        // that all three mean one key.
        for (const RegKey* key : { &first, &third }) {
            Stored value;
            EXPECT_EQ(Query(*key, u"Marker", value), ERROR_SUCCESS);
            EXPECT_EQ(value, (Stored { REG_DWORD, Dword(42) }));
        }
    }
    // Read from the file, ordered by id and thus by creation: each row must still show the first
    // spelling and the first class.
    EXPECT_EQ(SelectFromStore(registryPath(),
                  "SELECT name || ' / ' || class_name FROM registry_keys "
                  "WHERE parent_id = (SELECT id FROM registry_keys WHERE parent_id = 1 "
                  "AND folded = 'software') ORDER BY id"),
        (std::vector<std::string> { "Fendrix / class of Fendrix", "Ärger / class of Ärger", "Σίσυφος / class of Σίσυφος" }));
}

TEST_F(RegistryTest, KeyNamesAreOneNonEmptyLevel)
{
    const RegKey software = OpenSoftware();
    // A backslash is refused at the start, in the middle and at the end, so a path has to be
    // walked one level per call.
    const QStringView refused[] = { u"Fendrix\\Expense", u"\\Fendrix", u"Fendrix\\", u"\\", u"" };
    for (QStringView name : refused) {
        SCOPED_TRACE(name.toString().toStdString());
        RegKey out;
        EXPECT_EQ(software.openSubKey(name, out), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(software.createSubKey(name, u"", out), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(software.deleteTree(name), ERROR_INVALID_PARAMETER);
        EXPECT_FALSE(out.isOpen());
    }
    RegKey out;
    // The refused path "Fendrix\Expense" must not have created its first level on the way.
    EXPECT_EQ(software.openSubKey(u"Fendrix", out), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(software.deleteTree(u"Fendrix"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ValuesKeepTheirKindAndBytesAcrossReopen)
{
    struct Case {
        const char16_t* name;
        RegType type;
        QByteArray bytes;
    };
    // The rows cover the edges: an unnamed value, the largest and smallest number, embedded zeros
    // that would cut a C string short, a value of no bytes, type numbers without a constant here,
    // and 200000 bytes of data.
    const Case cases[] = {
        { u"Text", REG_SZ, Text(u"Grüße, 5 €") },
        { u"", REG_SZ, Text(u"the default value") },
        { u"Largest number", REG_DWORD, Dword(0xFFFFFFFFu) },
        { u"Zero", REG_DWORD, Dword(0) },
        { u"Bytes with zeros", REG_BINARY, QByteArray("\0\xff\0\x01", 4) },
        { u"Empty", REG_BINARY, QByteArray() },
        { u"Texts", static_cast<RegType>(7), Text(u"one") + Text(u"two") + QByteArray(2, '\0') },
        { u"Unknown kind", static_cast<RegType>(0xDEADBEEFu), QByteArray("xyz") },
        { u"Back\\slashed\\name", REG_SZ, Text(u"value names may hold backslashes") },
        { u"Large", REG_BINARY, Noise(200000, 7) },
    };
    {
        const RegKey key = Create(OpenSoftware(), u"Fendrix");
        for (const Case& c : cases)
            EXPECT_EQ(Set(key, c.name, c.type, c.bytes), ERROR_SUCCESS);
    }
    // No handle is left, so the connection has been closed and what follows comes from the file.
    RegKey key;
    // The parent is a temporary that closes at the end of this statement; the key stays usable.
    ASSERT_EQ(OpenSoftware().openSubKey(u"Fendrix", key), ERROR_SUCCESS);
    for (const Case& c : cases) {
        Stored value;
        EXPECT_EQ(Query(key, c.name, value), ERROR_SUCCESS);
        EXPECT_EQ(value, (Stored { c.type, c.bytes })) << QString::fromUtf16(c.name).toStdString();
    }
    std::uint32_t count = 0;
    EXPECT_EQ(key.queryValueCount(count), ERROR_SUCCESS);
    // The value of no bytes and the unnamed one count like the others.
    EXPECT_EQ(count, std::size(cases));
}

TEST_F(RegistryTest, QueryHonoursTheCallersBufferSize)
{
    const QByteArray stored = Text(u"Hello, world"); // 26 bytes
    struct Case {
        const char* what;
        bool withData;
        std::uint32_t capacity;
        RegStatus status;
    };
    // The stored size is 26, so capacities 25 and 26 mark the two sides of the limit.
    const Case cases[] = {
        { "no buffer: type and size only", false, 0, ERROR_SUCCESS },
        { "a number's worth", true, 4, ERROR_MORE_DATA },
        { "one byte short", true, 25, ERROR_MORE_DATA },
        { "exactly the size", true, 26, ERROR_SUCCESS },
        { "a large buffer", true, 1024, ERROR_SUCCESS },
    };
    const RegKey software = OpenSoftware();
    ASSERT_EQ(Set(software, u"Greeting", REG_SZ, stored), ERROR_SUCCESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The filler shows whether a call wrote into the buffer, also beyond the value's end.
        QByteArray buffer(1024, '\xAB');
        std::uint32_t size = c.capacity;
        RegType type = REG_NONE;
        EXPECT_EQ(software.queryValue(u"greeting", &type, c.withData ? buffer.data() : nullptr, &size), c.status);
        EXPECT_EQ(type, REG_SZ);
        // The full size and the type are reported even when the data does not fit: capacity 25
        // returns ERROR_MORE_DATA with size 26, so the caller knows what to allocate.
        EXPECT_EQ(size, static_cast<std::uint32_t>(stored.size()));
        const bool filled = c.withData && c.status == ERROR_SUCCESS;
        // Too small a buffer must stay untouched rather than receive a part of the value.
        EXPECT_EQ(buffer.left(stored.size()), filled ? stored : QByteArray(stored.size(), '\xAB'));
        EXPECT_EQ(buffer.mid(stored.size()), QByteArray(1024 - stored.size(), '\xAB'));
    }

    std::uint32_t size = 4;
    char buffer[4];
    // A buffer without a size says nothing about its capacity, so the call is refused.
    EXPECT_EQ(software.queryValue(u"Greeting", nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(software.queryValue(u"Missing", nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, RefusedWritesLeaveTheOldValue)
{
    struct Case {
        const char* what;
        RegType type;
        bool withData;
        std::uint32_t size;
    };
    // A number must be exactly 4 bytes long. The last row announces 4 bytes but passes no buffer.
    const Case cases[] = {
        { "number of no bytes", REG_DWORD, true, 0 },
        { "number of 3 bytes", REG_DWORD, true, 3 },
        { "number of 5 bytes", REG_DWORD, true, 5 },
        { "number of 8 bytes", REG_DWORD, true, 8 },
        { "bytes without a buffer", REG_BINARY, false, 4 },
    };
    const RegKey software = OpenSoftware();
    ASSERT_EQ(Set(software, u"Count", REG_DWORD, Dword(7)), ERROR_SUCCESS);
    const char data[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(software.setValue(u"Count", c.type, c.withData ? data : nullptr, c.size), ERROR_INVALID_PARAMETER);
        // The same input under a new name must not leave an empty or partial value behind, which
        // the last check in the loop looks for.
        EXPECT_EQ(software.setValue(u"New", c.type, c.withData ? data : nullptr, c.size), ERROR_INVALID_PARAMETER);
        Stored value;
        EXPECT_EQ(Query(software, u"Count", value), ERROR_SUCCESS);
        EXPECT_EQ(value, (Stored { REG_DWORD, Dword(7) }));
        EXPECT_EQ(Query(software, u"New", value), ERROR_FILE_NOT_FOUND);
    }
}

TEST_F(RegistryTest, EnumerationKeepsTheOrderValuesWereFirstSet)
{
    const RegKey key = Create(OpenSoftware(), u"Fendrix");
    ASSERT_EQ(Set(key, u"Zeta", REG_SZ, Text(u"z")), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, u"alpha", REG_DWORD, Dword(1)), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, u"Mid", REG_BINARY, QByteArray("m")), ERROR_SUCCESS);
    // Setting a value again changes its kind and bytes, not its place or spelling.
    ASSERT_EQ(Set(key, u"ALPHA", REG_SZ, Text(u"changed")), ERROR_SUCCESS);
    // Deleting gives up the place: the value set again below as "mid" comes last and takes its new
    // spelling.
    ASSERT_EQ(key.deleteValue(u"Mid"), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, u"Last", REG_DWORD, Dword(3)), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, u"mid", REG_BINARY, QByteArray("again")), ERROR_SUCCESS);

    EXPECT_EQ(Enumerate(key),
        (std::vector<Entry> {
            { "Zeta", REG_SZ, Text(u"z") },
            { "alpha", REG_SZ, Text(u"changed") },
            { "Last", REG_DWORD, Dword(3) },
            { "mid", REG_BINARY, QByteArray("again") },
        }));
    std::uint32_t count = 0;
    EXPECT_EQ(key.queryValueCount(count), ERROR_SUCCESS);
    EXPECT_EQ(count, 4u);
    char16_t name[16];
    // Index 4 is just past the four values, 1000 far beyond them; both mean the end and are no
    // error in the arguments.
    for (const std::uint32_t index : { 4u, 1000u }) {
        std::uint32_t nameChars = std::size(name);
        EXPECT_EQ(key.enumValue(index, name, &nameChars, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    }
}

TEST_F(RegistryTest, EnumerationFailsAnIndexWhoseNameOrDataDoesNotFit)
{
    const std::u16string valueName = u"LongValueName"; // 13 characters
    const QByteArray stored("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    struct Case {
        const char* what;
        std::uint32_t nameChars;
        bool withData;
        std::uint32_t capacity;
        RegStatus status;
    };
    // The name needs 13 characters and a terminator, so a capacity of 14 fits and 13 does not. The
    // data needs 8 bytes, so 7 is the first size that fails.
    const Case cases[] = {
        { "both fit", 14, true, 8, ERROR_SUCCESS },
        { "no room for the terminator", 13, true, 8, ERROR_MORE_DATA },
        { "room for the terminator only", 1, true, 8, ERROR_MORE_DATA },
        { "no room at all", 0, true, 8, ERROR_MORE_DATA },
        { "data one byte short", 14, true, 7, ERROR_MORE_DATA },
        { "name and size only", 14, false, 0, ERROR_SUCCESS },
    };
    const RegKey software = OpenSoftware();
    ASSERT_EQ(Set(software, valueName, REG_BINARY, stored), ERROR_SUCCESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<char16_t, 32> name;
        name.fill(u'#');
        QByteArray data(16, '\xAB');
        std::uint32_t nameChars = c.nameChars;
        std::uint32_t size = c.capacity;
        RegType type = REG_NONE;
        EXPECT_EQ(software.enumValue(0, name.data(), &nameChars, &type, c.withData ? data.data() : nullptr, &size), c.status);
        // The length comes back without the terminator, on failure too. A caller must add 1 when
        // it allocates from it.
        EXPECT_EQ(nameChars, valueName.size());
        EXPECT_EQ(size, 8u);
        EXPECT_EQ(type, REG_BINARY);
        const bool filled = c.status == ERROR_SUCCESS;
        // A failed call fills in neither part: with 7 bytes for the data, the name stays untouched
        // although it would fit.
        EXPECT_EQ(std::u16string(name.data(), 14), filled ? valueName + u'\0' : std::u16string(14, u'#'));
        EXPECT_EQ(data.left(8), filled && c.withData ? stored : QByteArray(8, '\xAB'));
    }

    std::uint32_t nameChars = 32;
    char16_t name[32];
    char data[8];
    EXPECT_EQ(software.enumValue(0, nullptr, &nameChars, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(software.enumValue(0, name, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
    // A data buffer needs a size beside it, as in queryValue.
    EXPECT_EQ(software.enumValue(0, name, &nameChars, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, DeleteValueRemovesOnlyThatValue)
{
    const RegKey software = OpenSoftware();
    ASSERT_EQ(Set(software, u"Color", REG_DWORD, Dword(0xFF)), ERROR_SUCCESS);
    ASSERT_EQ(Set(software, u"", REG_SZ, Text(u"default")), ERROR_SUCCESS);
    ASSERT_EQ(Set(software, u"Size", REG_DWORD, Dword(12)), ERROR_SUCCESS);

    // Found under another case; the second delete then shows that it is really gone.
    EXPECT_EQ(software.deleteValue(u"COLOR"), ERROR_SUCCESS);
    EXPECT_EQ(software.deleteValue(u"Color"), ERROR_FILE_NOT_FOUND);
    // The empty name addresses the key's default value alone, so "Size" has to survive.
    EXPECT_EQ(software.deleteValue(u""), ERROR_SUCCESS);
    EXPECT_EQ(software.deleteValue(u""), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Enumerate(software), (std::vector<Entry> { { "Size", REG_DWORD, Dword(12) } }));
}

TEST_F(RegistryTest, DeleteTreeRemovesEverythingBelowAndItsHandlesFail)
{
    const RegKey software = OpenSoftware();
    // Created first, so the deleted keys hold the highest ids: a new key must not take one over.
    const RegKey keep = Create(software, u"Keep");
    ASSERT_EQ(Set(keep, u"Kept", REG_DWORD, Dword(1)), ERROR_SUCCESS);
    const RegKey fendrix = Create(software, u"Fendrix");
    const RegKey expense = Create(fendrix, u"Expense");
    const RegKey deep = Create(expense, u"Deep");
    // Values on each level show that the delete reaches the whole depth, not only the named key.
    for (const RegKey* key : { &fendrix, &expense, &deep }) {
        ASSERT_EQ(Set(*key, u"", REG_SZ, Text(u"default")), ERROR_SUCCESS);
        ASSERT_EQ(Set(*key, u"Number", REG_DWORD, Dword(2)), ERROR_SUCCESS);
    }

    EXPECT_EQ(software.deleteTree(u"FENDRIX"), ERROR_SUCCESS);
    EXPECT_EQ(software.deleteTree(u"Fendrix"), ERROR_FILE_NOT_FOUND);
    RegKey out;
    EXPECT_EQ(software.openSubKey(u"Fendrix", out), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Enumerate(keep), (std::vector<Entry> { { "Kept", REG_DWORD, Dword(1) } }));
    // Counts rows in the file, because values left behind by a deleted key could not be seen
    // through any handle. Only "Kept" may remain.
    EXPECT_EQ(SelectFromStore(registryPath(), "SELECT count(*) FROM registry_values"), (std::vector<std::string> { "1" }));

    bool created = false;
    RegKey again;
    ASSERT_EQ(software.createSubKey(u"Fendrix", u"", again, &created), ERROR_SUCCESS);
    EXPECT_TRUE(created);
    EXPECT_EQ(again.openSubKey(u"Expense", out), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Enumerate(again), std::vector<Entry> {});

    // A key named Fendrix exists again by now. The old handles must not attach to it, so a deleted
    // key has to be told apart by more than its name.
    for (const RegKey* stale : { &fendrix, &expense, &deep }) {
        for (const NamedCall& call : EveryCall())
            EXPECT_EQ(call.call(*stale), ERROR_KEY_DELETED) << call.name;
    }
    // The loop above also tried to create keys and set values through the stale handles; the
    // unchanged count shows that none of it reached the file.
    EXPECT_EQ(SelectFromStore(registryPath(), "SELECT count(*) FROM registry_keys"),
        (std::vector<std::string> { "4" })); // the root, Software, Keep and the new Fendrix
}

TEST_F(RegistryTest, KeyDeletedByAnotherProgramFailsInTheOneHoldingIt)
{
    Create(OpenSoftware(), u"Doomed");
    // Two pipes keep the order: the child reports on one that it holds the key, and the parent
    // reports on the other that it has deleted it.
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    // Exit codes tell where the child stopped: 1 for opening the key, 2 for the pipes, 11 and up
    // for the call that did not fail as expected.
    const pid_t holder = Fork([&] {
        close(ready[0]);
        close(go[1]);
        RegKey doomed;
        if (OpenSoftware().openSubKey(u"Doomed", doomed) != ERROR_SUCCESS || doomed.flush() != ERROR_SUCCESS)
            return 1;
        char byte = 0;
        // Blocks here with the handle open until the parent has removed the key.
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1)
            return 2;
        int failed = 0;
        for (const NamedCall& call : EveryCall()) {
            ++failed;
            if (call.call(doomed) != ERROR_KEY_DELETED)
                return 10 + failed;
        }
        return 0;
    });
    // Only the child keeps these ends, so a child that stops early ends the parent's read.
    close(ready[1]);
    close(go[0]);
    char byte = 0;
    // Gives 0 instead of 1 if the child ended before it held the key.
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(OpenSoftware().deleteTree(u"Doomed"), ERROR_SUCCESS);
    EXPECT_EQ(write(go[1], &byte, 1), 1);
    close(ready[0]);
    close(go[1]);
    EXPECT_EQ(ExitCode(holder), 0) << "10 + n: the nth call of EveryCall() did not fail with ERROR_KEY_DELETED";
}

TEST_F(RegistryTest, TwoThreadsWritingAtOnceLoseNothing)
{
    constexpr int kWriters = 2;
    constexpr int kValues = 150;
    {
        const RegKey software = OpenSoftware();
        std::array<RegStatus, kWriters> results {};
        std::vector<std::thread> threads;
        // Both threads share one handle, and so one connection. Each writes only its own element
        // of results, which therefore needs no lock.
        for (int writer = 0; writer < kWriters; ++writer)
            threads.emplace_back([&, writer] { results[writer] = WriteShare(software, writer, kValues); });
        // Joined before the results are read and before the shared handle goes out of scope.
        for (std::thread& thread : threads)
            thread.join();
        for (const RegStatus result : results)
            EXPECT_EQ(result, ERROR_SUCCESS);
    }
    // Checked through a new handle, after the one used for writing is closed.
    ExpectEveryShare(kWriters, kValues);
}

TEST_F(RegistryTest, ProgramsWritingAtOnceLoseNothing)
{
    constexpr int kWriters = 4;
    constexpr int kValues = 150;
    // The children wait on the pipe until the parent closes it, so their writes overlap.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        children.push_back(Fork([&, writer] {
            // Each child inherits the write end as well. While any copy of it stays open, the read
            // below cannot end.
            close(gate[1]);
            char byte = 0;
            // Nothing is ever written to the pipe: 0 means that the last write end has closed,
            // which releases the children together.
            if (read(gate[0], &byte, 1) != 0)
                return 2;
            return WriteShare(OpenSoftware(), writer, kValues) == ERROR_SUCCESS ? 0 : 1;
        }));
    }
    close(gate[0]);
    // Opens the gate, once all children have been started.
    close(gate[1]);
    for (const pid_t child : children)
        EXPECT_EQ(ExitCode(child), 0);
    ExpectEveryShare(kWriters, kValues);
}

TEST_F(RegistryTest, RepeatedDamageKeepsEveryDamagedCopy)
{
    QDir().mkpath(storeFolder());
    const QByteArray first = Noise(4096, 1);
    const QByteArray second = Noise(4096, 2);
    for (const QByteArray& damage : { first, second }) {
        // Lets go of the store from the previous pass, so that the next open has to look at the
        // file just overwritten.
        RegKey::CloseIdleStores();
        WriteFileBytes(registryPath(), damage);
        // Captured only to keep the expected complaint out of the test output.
        testing::internal::CaptureStderr();
        RegKey root;
        EXPECT_EQ(RegKey::OpenCurrentUser(root), ERROR_SUCCESS);
        testing::internal::GetCapturedStderr();
    }
    const QStringList copies = damagedCopies();
    ASSERT_EQ(copies.size(), 2);
    QList<QByteArray> kept = { ReadFileBytes(copies[0]), ReadFileBytes(copies[1]) };
    // The names of the copies need not sort in the order of the damage, so both lists are sorted
    // by content before they are compared.
    std::sort(kept.begin(), kept.end());
    QList<QByteArray> written = { first, second };
    std::sort(written.begin(), written.end());
    EXPECT_EQ(kept, written);
}

// The name becomes part of the test's name and may therefore hold only letters, digits and
// underscores.
struct Damage {
    const char* name;
    void (*apply)(const QString& store);
};

void WriteStoreThenOverwriteItsPages(const QString& store)
{
    {
        RegKey root;
        RegKey key;
        ASSERT_EQ(RegKey::OpenCurrentUserAt(store, root), ERROR_SUCCESS);
        ASSERT_EQ(root.createSubKey(u"Fendrix", u"", key), ERROR_SUCCESS);
        ASSERT_EQ(Set(key, u"Value", REG_SZ, Text(u"lost to damage")), ERROR_SUCCESS);
    }
    // As between two runs of the program: the damage happens while no one has the store open.
    RegKey::CloseIdleStores();
    QByteArray bytes = ReadFileBytes(store);
    ASSERT_GT(bytes.size(), 4096);
    // Keeps SQLite's 100-byte header, so the file still looks like a database.
    bytes.replace(100, bytes.size() - 100, Noise(bytes.size() - 100, 3));
    WriteFileBytes(store, bytes);
}

// The kinds differ in how far a reader gets before it notices: no SQLite header at all, the right
// first 16 bytes with noise after them, or a whole valid header over ruined pages. The last kind
// adds a ruined log beside the store.
const Damage kDamages[] = {
    { "PlainText", [](const QString& store) { WriteFileBytes(store, "these are not settings\n"); } },
    { "Noise", [](const QString& store) { WriteFileBytes(store, Noise(8192, 4)); } },
    { "HeaderThenNoise",
        [](const QString& store) { WriteFileBytes(store, QByteArray("SQLite format 3\0", 16) + Noise(4080, 5)); } },
    { "OverwrittenPages", WriteStoreThenOverwriteItsPages },
    { "NoiseWithLog",
        [](const QString& store) {
            WriteFileBytes(store, Noise(8192, 6));
            WriteFileBytes(store + QStringLiteral("-wal"), Noise(4096, 7));
        } },
};

class DamagedStoreTest : public RegistryTest, public ::testing::WithParamInterface<Damage> { };

TEST_P(DamagedStoreTest, IsMovedAsideWithItsBytesAndAFreshStoreStarts)
{
    ASSERT_TRUE(QDir().mkpath(storeFolder()));
    GetParam().apply(registryPath());
    // A failed ASSERT in a damage function returns only from that function, so the test has to
    // stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    // Taken before the open, which moves the files. Log bytes found empty here mean that there is
    // no log to compare later.
    const QByteArray damaged = ReadFileBytes(registryPath());
    const QByteArray damagedLog = ReadFileBytes(registryPath() + QStringLiteral("-wal"));

    testing::internal::CaptureStderr();
    RegKey root;
    const RegStatus status = RegKey::OpenCurrentUser(root);
    const std::string message = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, ERROR_SUCCESS) << message;

    RegKey software;
    ASSERT_EQ(root.openSubKey(u"Software", software), ERROR_SUCCESS);
    RegKey out;
    EXPECT_EQ(root.openSubKey(u"Fendrix", out), ERROR_FILE_NOT_FOUND);
    // The new store must accept writes, not merely open.
    EXPECT_EQ(Set(software, u"Works", REG_DWORD, Dword(1)), ERROR_SUCCESS);

    const QStringList copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(ReadFileBytes(copies[0]), damaged);
    if (!damagedLog.isEmpty()) {
        EXPECT_EQ(ReadFileBytes(copies[0] + QStringLiteral("-wal")), damagedLog);
    }
    // One damaged store gives exactly one line, and that line has to name the copy, so the user
    // can find the old settings.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(QFile::encodeName(copies[0]).toStdString()), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, ::testing::ValuesIn(kDamages),
    [](const ::testing::TestParamInfo<Damage>& kind) { return std::string(kind.param.name); });

// A VFS over the default one in which, once armed, the Nth write or sync and every one after it
// fail, as on a full disk. The registry opens its files through the default VFS, so putting
// this one in front makes its calls meet the faults.
class FullDisk {
public:
    FullDisk()
    {
        s_real = sqlite3_vfs_find(nullptr);
        // Starts as a copy of the real layer, so whatever is not replaced below goes straight to
        // it.
        m_vfs = *s_real;
        // SQLite allocates this many bytes per file: our own part, with room behind it for the
        // real layer's file object.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        m_vfs.zName = "fdx-full-disk";
        m_vfs.pNext = nullptr;
        m_vfs.xOpen = &Open;
        // The 1 makes this layer the default, which a connection opened without naming a layer
        // gets.
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FullDisk()
    {
        // The real layer becomes the default again before this one goes, so the choice is not left
        // to SQLite. Connections opened through this object must be closed by then.
        sqlite3_vfs_register(s_real, 1);
        sqlite3_vfs_unregister(&m_vfs);
    }
    // SQLite keeps the address of m_vfs, so the object may not be copied.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // With n = 1 the very next write, truncate or sync fails; a larger n lets n - 1 of them
    // through first.
    static void arm(int n) { s_left = n; }
    // True when a fault was met since arm().
    static bool disarm() { return s_left.exchange(-1) == 0; }

private:
    // The base must come first, because SQLite passes pointers to it and Real casts them back to
    // File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static bool Fault()
    {
        int left = s_left.load();
        // Counts down without a lock and stops at 0. A lost exchange reloads left, so concurrent
        // calls each take their own step.
        while (left > 0 && !s_left.compare_exchange_weak(left, left - 1)) { }
        // Here left is the value before this call's step: 1 is the nth call and 0 a later one.
        // After arm(3), two calls pass and the third and all following fail.
        return left == 1 || left == 0;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* shim = reinterpret_cast<File*>(file);
        // The real file object lies directly behind the shim, in the extra room asked for by
        // szOsFile.
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        const int rc = s_real->xOpen(s_real, name, shim->real, flags, outFlags);
        // SQLite closes a file only if its methods are set, even after a failed open. Copying that
        // state makes it close exactly what the real layer wants closed.
        shim->base.pMethods = shim->real->pMethods ? &kMethods : nullptr;
        return rc;
    }

    // The entries follow the field order of SQLite's struct, so none may be moved or left out.
    // Version 3 includes the shared-memory calls, which the write-ahead log needs, and the
    // memory-mapping calls. Only write, truncate and sync can fail; the rest is passed on.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) {
            const int rc = Real(f)->pMethods->xClose(Real(f));
            // Marks the shim as closed too.
            f->pMethods = nullptr;
            return rc;
        },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
        },
        [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            return Fault() ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            return Fault() ? SQLITE_IOERR_TRUNCATE : Real(f)->pMethods->xTruncate(Real(f), size);
        },
        [](sqlite3_file* f, int flags) { return Fault() ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
        [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
        [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); },
    };

    // Static, because SQLite calls plain functions that have no FullDisk object at hand. Only one
    // FullDisk may therefore exist at a time.
    static inline sqlite3_vfs* s_real = nullptr;
    static inline std::atomic<int> s_left { -1 };
    sqlite3_vfs m_vfs {};
};

// Everything below Software that the operations touch, as the registry calls show it.
std::string Snapshot(const RegKey& software)
{
    std::string text;
    const std::vector<std::vector<QStringView>> paths = { { u"Fendrix" }, { u"Fendrix", u"Expense" }, { u"Other" }, { u"New" } };
    for (const std::vector<QStringView>& path : paths) {
        RegKey key = software;
        for (QStringView name : path) {
            RegKey child;
            const RegStatus status = key.openSubKey(name, child);
            text += name.toString().toStdString();
            // A missing key shows its status number where a present one shows a backslash, so an
            // empty key and an absent key give different texts.
            text += status == ERROR_SUCCESS ? std::string("\\") : std::string(" ").append(std::to_string(status));
            // After a failed open the handle is closed, so deeper names on the path fail as well
            // and no values are listed for it.
            key = child;
        }
        text += ":";
        if (key.isOpen()) {
            for (const Entry& entry : Enumerate(key))
                text += " " + entry.name + "=" + entry.bytes.toHex().toStdString();
        }
        text += "\n";
    }
    return text;
}

TEST_F(RegistryTest, FailedWritesLeaveTheStoreAsItWas)
{
    struct Operation {
        const char* what;
        std::function<RegStatus(const RegKey& software, const RegKey& fendrix)> run;
    };
    // Each operation changes something that Snapshot shows; otherwise the states before and after
    // could not be told apart. The value of 3000 bytes replaces a short one.
    const Operation operations[] = {
        { "set a value", [](const RegKey&, const RegKey& f) { return Set(f, u"A", REG_BINARY, Noise(3000, 8)); } },
        { "create a key",
            [](const RegKey& s, const RegKey&) {
                RegKey out;
                return s.createSubKey(u"New", u"", out);
            } },
        { "delete a value", [](const RegKey&, const RegKey& f) { return f.deleteValue(u"B"); } },
        { "delete a tree", [](const RegKey& s, const RegKey&) { return s.deleteTree(u"Fendrix"); } },
    };
    // In place before the first store is opened and destroyed after the last handle, since
    // connections keep using the layer they were opened with.
    const FullDisk disk;
    int store = 0;
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.what);
        struct Run {
            int n;
            RegStatus status;
            std::string seen; // through the connection that met the fault
            std::string reopened; // by a new connection to the file
        };
        std::vector<Run> runs;
        std::string before;
        std::string after;
        // Moves the fault one write further each time, until the operation finishes without
        // meeting it. That covers each write it makes; the limit of 1000 only ends a loop that
        // would never get there.
        for (int n = 1; after.empty() && n < 1000; ++n) {
            // Each run builds a new store with the same content, so the harm of one run cannot
            // reach the next.
            const QString path = root() + QStringLiteral("/fault-%1.sqlite3").arg(++store);
            Run run { n, ERROR_SUCCESS, {}, {} };
            {
                RegKey hive;
                ASSERT_EQ(RegKey::OpenCurrentUserAt(path, hive), ERROR_SUCCESS);
                RegKey software;
                ASSERT_EQ(hive.openSubKey(u"Software", software), ERROR_SUCCESS);
                const RegKey fendrix = Create(software, u"Fendrix");
                ASSERT_EQ(Set(fendrix, u"A", REG_SZ, Text(u"a")), ERROR_SUCCESS);
                ASSERT_EQ(Set(fendrix, u"B", REG_DWORD, Dword(2)), ERROR_SUCCESS);
                ASSERT_EQ(Set(Create(fendrix, u"Expense"), u"C", REG_SZ, Text(u"c")), ERROR_SUCCESS);
                ASSERT_EQ(Set(Create(software, u"Other"), u"D", REG_SZ, Text(u"d")), ERROR_SUCCESS);
                before = Snapshot(software);

                testing::internal::CaptureStderr();
                // Armed only around the operation, so neither the preparation nor the snapshots
                // can meet a fault.
                FullDisk::arm(n);
                run.status = operation.run(software, fendrix);
                const bool faulted = FullDisk::disarm();
                const std::string message = testing::internal::GetCapturedStderr();
                run.seen = Snapshot(software);
                if (!faulted) {
                    EXPECT_EQ(run.status, ERROR_SUCCESS);
                    // The run without a fault supplies the state that the earlier runs are
                    // measured against.
                    after = run.seen;
                    break;
                }
                // A fault can also strike after the change is already secured. Then the call may
                // succeed, and no message is asked for.
                if (run.status != ERROR_SUCCESS) {
                    EXPECT_FALSE(message.empty()) << "a failure was not reported, at write " << n;
                }
                // The connection is not left inside a transaction.
                EXPECT_EQ(Set(software, u"Probe", REG_DWORD, Dword(1)), ERROR_SUCCESS) << "at write " << n;
                EXPECT_EQ(software.deleteValue(u"Probe"), ERROR_SUCCESS) << "at write " << n;
            }
            RegKey hive;
            RegKey software;
            // The handles of the block above are closed, so this reads what the file holds and not
            // what the old connection remembered.
            ASSERT_EQ(RegKey::OpenCurrentUserAt(path, hive), ERROR_SUCCESS);
            ASSERT_EQ(hive.openSubKey(u"Software", software), ERROR_SUCCESS);
            run.reopened = Snapshot(software);
            runs.push_back(run);
        }
        // An empty text would mean that the limit was reached, and the comparisons below would
        // have nothing to compare with.
        ASSERT_FALSE(after.empty()) << "the operation never ran without a fault";
        ASSERT_NE(before, after);
        // No runs would mean that the first attempt met no fault, so nothing was tested.
        EXPECT_FALSE(runs.empty()) << "the operation never wrote";
        for (const Run& run : runs) {
            SCOPED_TRACE("failing from write " + std::to_string(run.n));
            // Whatever SQLite reported, the caller may see only success or the one general
            // failure.
            EXPECT_TRUE(run.status == ERROR_SUCCESS || run.status == ERROR_REGISTRY_IO_FAILED) << run.status;
            // A failed sync may leave a commit in the log that a later reader finds, so a failure
            // means "as before or as after", never a mixture; a success always means "after".
            for (const std::string* seen : { &run.seen, &run.reopened }) {
                if (run.status == ERROR_SUCCESS)
                    EXPECT_EQ(*seen, after);
                else
                    EXPECT_TRUE(*seen == before || *seen == after) << *seen;
            }
        }
    }
}

// The folder of the store stops taking new data after the settings were written: neither the
// lock file nor SQLite's log can be made there. Every value still reads as stored, a write
// fails, and once the disk has room again writes work without a restart. "Held open" stands
// for a running program whose last changes are still in the log.
TEST_F(RegistryTest, ValuesStayReadableWhenTheFolderTakesNoNewData)
{
    const struct {
        const char* what;
        bool full;
        bool heldOpen;
    } cases[] = {
        { "full disk", true, false },
        { "full disk, store held open by another program", true, true },
        { "read-only mount", false, false },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = root() + QStringLiteral("/store-%1").arg(++n);
        ASSERT_TRUE(QDir().mkpath(folder));
        test::ScratchMount mount;
        // Returns why mounting was not possible, such as missing rights; the whole test is then
        // skipped, not failed.
        if (const std::string refused = mount.mount(folder, 512); !refused.empty()) {
            GTEST_SKIP() << refused;
        }
        const QString path = folder + QStringLiteral("/registry.sqlite3");
        sqlite3* other = nullptr;
        {
            RegKey hive;
            RegKey software;
            ASSERT_EQ(RegKey::OpenCurrentUserAt(path, hive), ERROR_SUCCESS);
            ASSERT_EQ(hive.openSubKey(u"Software", software), ERROR_SUCCESS);
            const RegKey expense = Create(Create(software, u"Fendrix"), u"Expense");
            ASSERT_EQ(Set(expense, u"CompanyName", REG_SZ, Text(u"Fendrix & Söhne")), ERROR_SUCCESS);
            if (c.heldOpen) {
                ASSERT_EQ(
                    sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
                // SQLite reads the file only with the first statement, so this query makes the
                // second connection a real user of the store.
                ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM registry_keys", nullptr, nullptr, nullptr), SQLITE_OK);
            }
            // Set after the other connection has joined. The last connection to close would move
            // the log into the store and delete it; with the other one still there, this change
            // stays in the log.
            ASSERT_EQ(Set(expense, u"SortCriteriaDefault", REG_DWORD, Dword(3)), ERROR_SUCCESS);
        }
        // Closes this program's side before the disk fills up, so the reads below have to open the
        // store under the bad conditions.
        RegKey::CloseIdleStores();
        if (c.heldOpen) {
            EXPECT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "the last change waits in the log";
        }
        ASSERT_TRUE(c.full ? mount.fill() : mount.makeReadOnly());

        testing::internal::CaptureStderr();
        {
            RegKey hive;
            RegKey software;
            ASSERT_EQ(RegKey::OpenCurrentUserAt(path, hive), ERROR_SUCCESS);
            ASSERT_EQ(hive.openSubKey(u"Software", software), ERROR_SUCCESS);
            RegKey fendrix;
            RegKey expense;
            // createSubKey on existing keys must manage without writing, because this is how a
            // program reaches its settings at start.
            ASSERT_EQ(software.createSubKey(u"Fendrix", u"REG_SZ", fendrix), ERROR_SUCCESS) << "found, not made";
            ASSERT_EQ(fendrix.createSubKey(u"Expense", u"REG_SZ", expense), ERROR_SUCCESS);
            Stored value;
            ASSERT_EQ(Query(expense, u"CompanyName", value), ERROR_SUCCESS);
            EXPECT_EQ(value, (Stored { REG_SZ, Text(u"Fendrix & Söhne") }));
            // In the held-open case this value lies only in the log, so reading it shows that the
            // log was taken into account.
            ASSERT_EQ(Query(expense, u"SortCriteriaDefault", value), ERROR_SUCCESS);
            EXPECT_EQ(value, (Stored { REG_DWORD, Dword(3) }));
            // Only failure is required, not a certain code, since a full disk and a read-only
            // mount may fail differently.
            EXPECT_NE(Set(expense, u"SortCriteriaDefault", REG_DWORD, Dword(1)), ERROR_SUCCESS);
            RegKey made;
            EXPECT_NE(expense.createSubKey(u"New", u"", made), ERROR_SUCCESS);
        }
        // The messages are dropped; this test looks only at results.
        testing::internal::GetCapturedStderr();

        if (c.full) {
            // Makes room again. The same process then opens the same path, so a failure remembered
            // from before would show here.
            ASSERT_TRUE(mount.empty());
            RegKey hive;
            RegKey software;
            ASSERT_EQ(RegKey::OpenCurrentUserAt(path, hive), ERROR_SUCCESS);
            ASSERT_EQ(hive.openSubKey(u"Software", software), ERROR_SUCCESS);
            const RegKey expense = Create(Create(software, u"Fendrix"), u"Expense");
            EXPECT_EQ(Set(expense, u"SortCriteriaDefault", REG_DWORD, Dword(1)), ERROR_SUCCESS) << "room again";
        }
        // The store and the second connection both let go of their files before the mount goes out
        // of scope at the end of the pass.
        RegKey::CloseIdleStores();
        if (other)
            sqlite3_close(other);
    }
}

} // namespace
} // namespace fdx
