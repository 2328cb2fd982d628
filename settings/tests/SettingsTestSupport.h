/*
 * Gives tests raw access to values under the settings key, past the typed reads and writes, so
 * they can check exact types and bytes or plant unsuitable values. TextBytes and NumberBytes build
 * the bytes to compare with.
 */
#pragma once

#include "settings/SettingsStore.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace fdx::test {

// A value as it stands under the settings key: its type and bytes, or nullopt when missing.
struct StoredValue {
    RegType type;
    QByteArray bytes;
};

// Asks for the size first with no buffer, then reads into one of that size. A subkey is opened
// without creation, so looking leaves no trace.
inline std::optional<StoredValue> Stored(QStringView name, QStringView subkey = {})
{
    RegKey key;
    if (FAILED(subkey.isEmpty() ? OpenSettingsKey(key) : OpenSettingsSubkey(subkey, false, key)))
        return std::nullopt;
    RegType type = REG_NONE;
    std::uint32_t size = 0;
    if (key.queryValue(name, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (key.queryValue(name, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return StoredValue { type, bytes };
}

inline void Store(QStringView name, RegType type, const QByteArray& bytes)
{
    RegKey key;
    ASSERT_EQ(OpenSettingsKey(key), S_OK);
    ASSERT_EQ(key.setValue(name, type, bytes.constData(), static_cast<std::uint32_t>(bytes.size())), ERROR_SUCCESS);
}

// Counts the terminating zero, two bytes per UTF-16 unit: "Type" gives (4 + 1) * 2 = 10 bytes.
inline QByteArray TextBytes(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
}

inline QByteArray NumberBytes(std::uint32_t value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), 4);
}

} // namespace fdx::test
