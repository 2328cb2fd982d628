#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

namespace fdx {

// A hierarchical store of typed values with the semantics of the user's registry hive:
// keys hold subkeys and named values, names compare case-insensitively and keep their case,
// the value with the empty name is the key's default value. It lives in one SQLite file;
// every call below is its own transaction, so a crash never leaves half a change behind.

enum RegType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1, // UTF-16 text with its terminating zero
    REG_BINARY = 3, // bytes
    REG_DWORD = 4, // 32-bit number, little-endian
};

// Win32-style status codes of the registry calls.
using RegStatus = std::int32_t;
inline constexpr RegStatus ERROR_SUCCESS = 0;
inline constexpr RegStatus ERROR_FILE_NOT_FOUND = 2;
inline constexpr RegStatus ERROR_INVALID_HANDLE = 6;
inline constexpr RegStatus ERROR_INVALID_PARAMETER = 87;
inline constexpr RegStatus ERROR_MORE_DATA = 234;
inline constexpr RegStatus ERROR_NO_MORE_ITEMS = 259;
inline constexpr RegStatus ERROR_REGISTRY_IO_FAILED = 1016;
inline constexpr RegStatus ERROR_KEY_DELETED = 1018;

class RegistryDatabase;

// An open key. Closing is automatic; a handle to a key that was deleted meanwhile
// fails every call with ERROR_KEY_DELETED, as in the registry.
class RegKey {
public:
    RegKey() = default;

    // HKEY_CURRENT_USER of the store at $XDG_CONFIG_HOME/fendrix-expense/registry.sqlite3.
    // A fresh store already holds the key "Software". Fails only when the store cannot be opened.
    static RegStatus OpenCurrentUser(RegKey& out);

    // The same root of the store in the given file (tests, tools).
    static RegStatus OpenCurrentUserAt(const QString& databasePath, RegKey& out);

    // The store last opened stays open between calls, so that a run of setting reads does not
    // open and check it each time. This closes it unless a key still holds it, as at the end
    // of a run; the next call opens and checks the file again.
    static void CloseIdleStores();

    bool isOpen() const { return m_db != nullptr; }
    void close();

    // One level: a name holding a backslash is refused with ERROR_INVALID_PARAMETER.
    RegStatus openSubKey(QStringView name, RegKey& out) const;
    // Opens, or creates with the given class string; `created` tells which happened.
    RegStatus createSubKey(QStringView name, QStringView className, RegKey& out, bool* created = nullptr) const;
    // Deletes the subkey and everything below it; ERROR_FILE_NOT_FOUND when it is missing.
    RegStatus deleteTree(QStringView name) const;

    // RegQueryValueEx: with `data` null only the type and size are reported. A stored value
    // larger than *size fails with ERROR_MORE_DATA and sets *size to the stored size.
    RegStatus queryValue(QStringView name, RegType* type, void* data, std::uint32_t* size) const;
    // REG_DWORD values must be 4 bytes; texts are stored as given (callers add the terminator).
    RegStatus setValue(QStringView name, RegType type, const void* data, std::uint32_t size) const;
    RegStatus deleteValue(QStringView name) const;

    RegStatus queryValueCount(std::uint32_t& count) const;
    // RegEnumValue: values in the order they were first set. `nameChars` is the capacity of
    // `name` in characters including the terminator, and comes back as the name's length.
    // A name or data larger than its buffer fails that index with ERROR_MORE_DATA;
    // past the last value the result is ERROR_NO_MORE_ITEMS.
    RegStatus enumValue(
        std::uint32_t index, char16_t* name, std::uint32_t* nameChars, RegType* type, void* data, std::uint32_t* size) const;

    // Every call commits; flushing is there for callers that mirror the registry's RegFlushKey.
    RegStatus flush() const;

private:
    RegKey(std::shared_ptr<RegistryDatabase> db, std::int64_t id)
        : m_db(std::move(db))
        , m_id(id)
    {
    }

    std::shared_ptr<RegistryDatabase> m_db;
    std::int64_t m_id = 0;

    friend class RegistryDatabase;
};

} // namespace fdx
