#pragma once

#include "platform/Guid.h"
#include "platform/SystemTime.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace fdx {

using ExpenseId = Guid;

inline constexpr std::uint8_t kRecordMagic[8] = { 'F', 'D', 'X', 'E', 0x00, 0x01, 0x00, 0x00 };
inline constexpr std::uint32_t kRecordHeaderSize = 872;
inline constexpr std::uint32_t kVersion1HeaderSize = 1160;

// Bit 0 of the flags: the receipt waits for recognition.
inline constexpr std::uint32_t kFlagRecognitionPending = 0x1;

// One expense, the same bytes in memory and as the header of its record file (version 2).
struct ExpenseRecord {
    std::uint8_t magic[8];
    std::uint32_t headerSize;
    ExpenseId id;
    std::uint32_t serviceNumber;
    std::uint32_t flags;
    std::int32_t amountWhole;
    std::int32_t amountHundredths;
    std::uint32_t reserved1; // carried along on rewrite
    std::uint32_t reserved2;
    SystemTime date;
    char16_t vendor[50];
    char16_t field1[50];
    char16_t field2[50];
    char16_t description[250];
    std::uint32_t receiptLength;
};

static_assert(std::endian::native == std::endian::little, "record files are little-endian and read as they are");
static_assert(sizeof(ExpenseRecord) == kRecordHeaderSize);
static_assert(offsetof(ExpenseRecord, headerSize) == 8);
static_assert(offsetof(ExpenseRecord, id) == 12);
static_assert(offsetof(ExpenseRecord, serviceNumber) == 28);
static_assert(offsetof(ExpenseRecord, flags) == 32);
static_assert(offsetof(ExpenseRecord, amountWhole) == 36);
static_assert(offsetof(ExpenseRecord, amountHundredths) == 40);
static_assert(offsetof(ExpenseRecord, reserved1) == 44);
static_assert(offsetof(ExpenseRecord, reserved2) == 48);
static_assert(offsetof(ExpenseRecord, date) == 52);
static_assert(offsetof(ExpenseRecord, vendor) == 68);
static_assert(offsetof(ExpenseRecord, field1) == 168);
static_assert(offsetof(ExpenseRecord, field2) == 268);
static_assert(offsetof(ExpenseRecord, description) == 368);
static_assert(offsetof(ExpenseRecord, receiptLength) == 868);

// The noon of the record's day as a file time, the point the date filters measure from.
// False when year, month and day name no day of the calendar (a month 13, a February 30).
inline bool RecordNoon(const ExpenseRecord& record, std::int64_t& fileTime)
{
    SystemTime noon;
    noon.year = record.date.year;
    noon.month = record.date.month;
    noon.day = record.date.day;
    noon.hour = 12;
    return SystemTimeToFileTime(noon, fileTime);
}

inline bool HasCalendarDate(const ExpenseRecord& record)
{
    std::int64_t noon = 0;
    return RecordNoon(record, noon);
}

// A record with every byte zero.
inline ExpenseRecord ZeroedRecord()
{
    ExpenseRecord record;
    std::fill_n(reinterpret_cast<unsigned char*>(&record), sizeof record, 0);
    return record;
}

// The text of a fixed array, up to its terminator or its end, whichever comes first.
template <std::size_t N>
QStringView RecordTextView(const char16_t (&field)[N])
{
    const char16_t* end = std::find(field, field + N, u'\0');
    return QStringView(field, end - field);
}

template <std::size_t N>
QString RecordText(const char16_t (&field)[N])
{
    return RecordTextView(field).toString();
}

// Stores at most N − 1 units and zeroes the rest, so the text always ends inside its array.
template <std::size_t N>
void SetRecordText(char16_t (&field)[N], QStringView text)
{
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.size()), N - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), length, field);
    std::fill(field + length, field + N, u'\0');
}

} // namespace fdx
