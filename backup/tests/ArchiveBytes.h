#pragma once

#include "platform/Guid.h"
#include "tests/fixtures/RecordBuilders.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace fdx::test {

// One local entry of a hand-made archive, with every field the restore reads open to change.
struct LocalEntry {
    QByteArray name;
    QByteArray data;
    std::uint32_t signature = 0x04034B50;
    std::uint16_t method = 0;
    QByteArray extra;
    std::optional<std::uint32_t> sizeField; // the compressed size claimed, when not the data's
    std::optional<std::uint16_t> nameLengthField;
};

// The name of expense n's record file, as the program names it.
inline QByteArray RecordName(std::uint32_t n)
{
    return (GuidToRegistryForm(IdNumber(n)) + QStringLiteral(".xp2")).toLatin1();
}

// Expense n's record file, without receipt, as an entry.
inline LocalEntry RecordEntry(std::uint32_t n, const QString& vendor = QStringLiteral("Archived"))
{
    LocalEntry entry;
    entry.name = RecordName(n);
    entry.data = RecordBytes(MakeRecord(n, vendor));
    return entry;
}

inline void Put16(QByteArray& bytes, std::uint16_t value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

inline void Put32(QByteArray& bytes, std::uint32_t value)
{
    Put16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// The local entries one after the other and an end record counting `count` of them (the
// number of entries unless given), followed by `comment`. There is no central directory:
// the restore never reads one.
inline QByteArray ArchiveOf(
    const std::vector<LocalEntry>& entries, std::optional<std::uint16_t> count = {}, const QByteArray& comment = {})
{
    QByteArray bytes;
    for (const LocalEntry& entry : entries) {
        const auto size = static_cast<std::uint32_t>(entry.data.size());
        Put32(bytes, entry.signature);
        Put16(bytes, 10);
        Put16(bytes, 0);
        Put16(bytes, entry.method);
        Put32(bytes, 0); // time and date
        Put32(bytes, 0); // CRC
        Put32(bytes, entry.sizeField.value_or(size));
        Put32(bytes, size);
        Put16(bytes, entry.nameLengthField.value_or(static_cast<std::uint16_t>(entry.name.size())));
        Put16(bytes, static_cast<std::uint16_t>(entry.extra.size()));
        bytes.append(entry.name);
        bytes.append(entry.extra);
        bytes.append(entry.data);
    }
    const auto entriesSize = static_cast<std::uint32_t>(bytes.size());
    const std::uint16_t counted = count.value_or(static_cast<std::uint16_t>(entries.size()));
    Put32(bytes, 0x06054B50);
    Put32(bytes, 0); // disks
    Put16(bytes, counted);
    Put16(bytes, counted);
    Put32(bytes, 0); // central directory size
    Put32(bytes, entriesSize);
    Put16(bytes, static_cast<std::uint16_t>(comment.size()));
    bytes.append(comment);
    return bytes;
}

} // namespace fdx::test
