/*
 * Turns key handles into calls on a shared RegistryDatabase. Opening the root makes the settings
 * folder if needed, opens the database file and yields a handle made of the connection and a key
 * id. Subkey handles copy that connection, so it stays open while one of them lives, even after
 * the root handle is closed. The other calls pass the id on and return the database's status; on a
 * closed or default-made handle they give ERROR_INVALID_HANDLE and leave their arguments alone.
 */
#include "platform/Registry.h"

#include "platform/RegistryDatabase.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

namespace fdx {

// The location is looked up at every call: it follows XDG_CONFIG_HOME as it is now, and only
// the connection behind it is kept.
RegStatus RegKey::OpenCurrentUser(RegKey& out)
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (configHome.isEmpty()) {
        std::fprintf(stderr, "fendrix-expense: no configuration folder for the settings store\n");
        return ERROR_REGISTRY_IO_FAILED;
    }
    const QString folder = configHome + QStringLiteral("/fendrix-expense");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "fendrix-expense: cannot create the folder %s for the settings store\n",
            QFile::encodeName(folder).constData());
        return ERROR_REGISTRY_IO_FAILED;
    }
    return OpenCurrentUserAt(folder + QStringLiteral("/registry.sqlite3"), out);
}

RegStatus RegKey::OpenCurrentUserAt(const QString& databasePath, RegKey& out)
{
    std::shared_ptr<RegistryDatabase> db;
    const RegStatus status = RegistryDatabase::Open(databasePath, db);
    // On failure `out` is not assigned, so it keeps the key it held before.
    if (status == ERROR_SUCCESS)
        out = RegKey(std::move(db), RegistryDatabase::kRootId);
    return status;
}

void RegKey::CloseIdleStores()
{
    RegistryDatabase::CloseIdle();
}

// Gives up this handle's share only: other keys, or the store kept open between calls, may still
// hold the connection.
void RegKey::close()
{
    m_db.reset();
    m_id = 0;
}

RegStatus RegKey::openSubKey(QStringView name, RegKey& out) const
{
    if (!m_db)
        return ERROR_INVALID_HANDLE;
    std::int64_t child = 0;
    const RegStatus status = m_db->openSubKey(m_id, name, child);
    // `out` may be this very key, since the new handle copies m_db before the assignment replaces
    // it.
    if (status == ERROR_SUCCESS)
        out = RegKey(m_db, child);
    return status;
}

RegStatus RegKey::createSubKey(QStringView name, QStringView className, RegKey& out, bool* created) const
{
    if (!m_db)
        return ERROR_INVALID_HANDLE;
    std::int64_t child = 0;
    bool isNew = false;
    const RegStatus status = m_db->createSubKey(m_id, name, className, child, isNew);
    if (status == ERROR_SUCCESS) {
        out = RegKey(m_db, child);
        if (created)
            *created = isNew;
    }
    return status;
}

RegStatus RegKey::deleteTree(QStringView name) const
{
    return m_db ? m_db->deleteTree(m_id, name) : ERROR_INVALID_HANDLE;
}

RegStatus RegKey::queryValue(QStringView name, RegType* type, void* data, std::uint32_t* size) const
{
    return m_db ? m_db->queryValue(m_id, name, type, data, size) : ERROR_INVALID_HANDLE;
}

RegStatus RegKey::setValue(QStringView name, RegType type, const void* data, std::uint32_t size) const
{
    return m_db ? m_db->setValue(m_id, name, type, data, size) : ERROR_INVALID_HANDLE;
}

RegStatus RegKey::deleteValue(QStringView name) const
{
    return m_db ? m_db->deleteValue(m_id, name) : ERROR_INVALID_HANDLE;
}

RegStatus RegKey::queryValueCount(std::uint32_t& count) const
{
    return m_db ? m_db->queryValueCount(m_id, count) : ERROR_INVALID_HANDLE;
}

// A five-character name needs *nameChars of at least 6 and brings back 5, so a loop has to reset
// both *nameChars and *size to the buffer capacities before each index.
RegStatus RegKey::enumValue(
    std::uint32_t index, char16_t* name, std::uint32_t* nameChars, RegType* type, void* data, std::uint32_t* size) const
{
    return m_db ? m_db->enumValue(m_id, index, name, nameChars, type, data, size) : ERROR_INVALID_HANDLE;
}

// Writes nothing: the database only checks that the key still exists.
RegStatus RegKey::flush() const
{
    return m_db ? m_db->flush(m_id) : ERROR_INVALID_HANDLE;
}

} // namespace fdx
