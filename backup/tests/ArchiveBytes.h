#pragma once

#include "export/zip/ZipWriter.h"
#include "platform/Guid.h"
#include "tests/fixtures/RecordBuilders.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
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
    std::optional<std::uint64_t> sizeField; // the compressed size claimed, when not the data's
    std::optional<std::uint32_t> uncompressedSizeField;
    std::optional<std::uint16_t> nameLengthField;
    std::uint32_t crc32 = 0; // as backups were written before they carried CRCs
    // Both sizes all ones in the header and held by a ZIP64 extra field before `extra`.
    bool zip64Sizes = false;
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

// Expense n's record in the older layout: 1160 bytes without magic, the id first and the date
// at offset 1136.
inline QByteArray Version1RecordBytes(std::uint32_t n, std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    QByteArray header(1160, '\0');
    const ExpenseId id = IdNumber(n);
    std::memcpy(header.data(), &id, sizeof id);
    const std::uint16_t date[] = { year, month, 0, day };
    std::memcpy(header.data() + 1136, date, sizeof date);
    return header;
}

// The entry with the CRC of its data.
inline LocalEntry WithCrc(LocalEntry entry)
{
    entry.crc32 = Crc32(0, entry.data.constData(), static_cast<std::size_t>(entry.data.size()));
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

inline void Put64(QByteArray& bytes, std::uint64_t value)
{
    Put32(bytes, static_cast<std::uint32_t>(value & 0xFFFFFFFF));
    Put32(bytes, static_cast<std::uint32_t>(value >> 32));
}

// The local entries one after the other and their central directory.
struct EntriesAndDirectory {
    QByteArray bytes;
    std::uint32_t directoryOffset = 0;
    std::uint32_t directorySize = 0;
};

inline EntriesAndDirectory EntriesOf(const std::vector<LocalEntry>& entries)
{
    QByteArray bytes;
    QByteArray directory;
    for (const LocalEntry& entry : entries) {
        const auto size = static_cast<std::uint32_t>(entry.data.size());
        const auto offset = static_cast<std::uint32_t>(bytes.size());
        const std::uint16_t nameLength = entry.nameLengthField.value_or(static_cast<std::uint16_t>(entry.name.size()));
        QByteArray extra = entry.extra;
        if (entry.zip64Sizes) {
            QByteArray sizes;
            Put16(sizes, 0x0001);
            Put16(sizes, 16);
            Put64(sizes, size);
            Put64(sizes, entry.sizeField.value_or(size));
            extra.prepend(sizes);
        }
        const auto sizeField = static_cast<std::uint32_t>(entry.zip64Sizes ? 0xFFFFFFFF : entry.sizeField.value_or(size));
        Put32(bytes, entry.signature);
        Put16(bytes, entry.zip64Sizes ? 45 : 10);
        Put16(bytes, 0);
        Put16(bytes, entry.method);
        Put32(bytes, 0); // time and date
        Put32(bytes, entry.crc32);
        Put32(bytes, sizeField);
        Put32(bytes, entry.zip64Sizes ? 0xFFFFFFFF : entry.uncompressedSizeField.value_or(size));
        Put16(bytes, nameLength);
        Put16(bytes, static_cast<std::uint16_t>(extra.size()));
        bytes.append(entry.name);
        bytes.append(extra);
        bytes.append(entry.data);

        Put32(directory, 0x02014B50);
        Put16(directory, 20);
        Put16(directory, 10);
        Put16(directory, 0);
        Put16(directory, entry.method);
        Put32(directory, 0); // time and date
        Put32(directory, entry.crc32);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, static_cast<std::uint16_t>(entry.name.size()));
        Put32(directory, 0); // extra field and comment
        Put32(directory, 0); // disk and internal attributes
        Put32(directory, 0x20);
        Put32(directory, offset);
        directory.append(entry.name);
    }
    const auto directoryOffset = static_cast<std::uint32_t>(bytes.size());
    bytes.append(directory);
    return { bytes, directoryOffset, static_cast<std::uint32_t>(directory.size()) };
}

inline void PutEndRecord(QByteArray& bytes, std::uint16_t count, std::uint32_t directorySize, std::uint32_t directoryOffset)
{
    Put32(bytes, 0x06054B50);
    Put32(bytes, 0); // disks
    Put16(bytes, count);
    Put16(bytes, count);
    Put32(bytes, directorySize);
    Put32(bytes, directoryOffset);
}

// The entries, their central directory and an end record counting `count` of them (the
// number of entries unless given), followed by `comment`.
inline QByteArray ArchiveOf(
    const std::vector<LocalEntry>& entries, std::optional<std::uint16_t> count = {}, const QByteArray& comment = {})
{
    EntriesAndDirectory archive = EntriesOf(entries);
    PutEndRecord(archive.bytes, count.value_or(static_cast<std::uint16_t>(entries.size())), archive.directorySize,
        archive.directoryOffset);
    Put16(archive.bytes, static_cast<std::uint16_t>(comment.size()));
    archive.bytes.append(comment);
    return archive.bytes;
}

// Where the fields of the ZIP64 records lie, counted back from the end of Zip64ArchiveOf.
inline constexpr qsizetype kFromEndToZip64Record = 56 + 20 + 22;
inline constexpr qsizetype kFromEndToLocator = 20 + 22;
inline constexpr qsizetype kFromEndToEndRecord = 22;

// The entries and their central directory, then a ZIP64 end record, its locator, and an end
// record whose count, directory size and offset are all ones.
inline QByteArray Zip64ArchiveOf(const std::vector<LocalEntry>& entries)
{
    EntriesAndDirectory archive = EntriesOf(entries);
    QByteArray& bytes = archive.bytes;
    const auto recordOffset = static_cast<std::uint64_t>(bytes.size());
    Put32(bytes, 0x06064B50);
    Put64(bytes, 44);
    Put16(bytes, 45);
    Put16(bytes, 45);
    Put32(bytes, 0); // this disk
    Put32(bytes, 0); // disk with the central directory
    Put64(bytes, entries.size());
    Put64(bytes, entries.size());
    Put64(bytes, archive.directorySize);
    Put64(bytes, archive.directoryOffset);
    Put32(bytes, 0x07064B50);
    Put32(bytes, 0);
    Put64(bytes, recordOffset);
    Put32(bytes, 1);
    PutEndRecord(bytes, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    Put16(bytes, 0);
    return bytes;
}

// The same bytes with the 64-bit field at `at` set to `value`.
inline QByteArray With64(QByteArray bytes, qsizetype at, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// The same bytes with the 32-bit field at `at` set to `value`.
inline QByteArray With32(QByteArray bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// The same bytes with the 16-bit field at `at` set to `value`.
inline QByteArray With16(QByteArray bytes, qsizetype at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
    return bytes;
}

} // namespace fdx::test
