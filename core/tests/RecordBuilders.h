/*
 * Builds the records, ids and byte strings that tests store and compare, so that a test can state
 * a whole record or receipt in one call and check a file byte by byte.
 */
#pragma once

#include "ExpenseRecord.h"

#include <QByteArray>
#include <QString>

#include <cstring>

namespace fdx::test {

// Only data1 depends on the number, so different numbers give different ids and a repeated number
// finds the same record again.
inline ExpenseId IdNumber(std::uint32_t n)
{
    ExpenseId id;
    id.data1 = n;
    id.data2 = 0x1234;
    id.data3 = 0x5678;
    for (int i = 0; i < 8; ++i)
        id.data4[i] = static_cast<std::uint8_t>(0xA0 + i);
    return id;
}

inline ExpenseRecord MakeRecord(std::uint32_t n, const QString& vendor = QStringLiteral("Vendor"), std::uint16_t year = 2026,
                                std::uint16_t month = 12, std::uint16_t day = 22, std::int32_t whole = 0,
                                std::int32_t hundredths = 0)
{
    ExpenseRecord record = ZeroedRecord();
    std::memcpy(record.magic, kRecordMagic, sizeof kRecordMagic);
    record.headerSize = kRecordHeaderSize;
    record.id = IdNumber(n);
    SetRecordText(record.vendor, vendor);
    record.date.year = year;
    record.date.month = month;
    record.date.day = day;
    record.amountWhole = whole;
    record.amountHundredths = hundredths;
    return record;
}

inline QByteArray RecordBytes(const ExpenseRecord& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// The step of 7 shares no factor with 256, so the bytes repeat only after 256 places and a receipt
// shifted by less compares unequal: from 'a' (97) come 97, 104, 111.
inline QByteArray PatternBytes(int length, char seed)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(seed + i * 7);
    return bytes;
}

} // namespace fdx::test
