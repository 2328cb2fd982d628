/*
 * Converts calendar fields to 100-nanosecond ticks by pure day counting, and supplies the current
 * local time in those same fields. The day count goes through 1970 and is then shifted to 1601. A
 * fixed time set by a test takes precedence over the clock and is shared between threads under one
 * lock.
 */
#include "platform/SystemTime.h"

#include <QDateTime>

#include <mutex>

namespace fdx {

namespace {

std::mutex g_fixedLock;
std::optional<SystemTime> g_fixed;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The counting year starts in March, so a leap day falls at its end: 2024-02-29 counts to
    // 2023.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: May gives (153 * 2 + 2) / 5 = 61, which is 31 + 30.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

unsigned DaysInMonth(unsigned year, unsigned month)
{
    static const unsigned kDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

constexpr std::int64_t kDaysFrom1601To1970 = 134774;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

} // namespace

bool SystemTimeToFileTime(const SystemTime& t, std::int64_t& fileTime)
{
    // The month is tested before DaysInMonth uses it as an array index, so this order must stay.
    if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)
        || t.hour > 23 || t.minute > 59 || t.second > 59 || t.millisecond > 999)
        return false;
    const std::int64_t days = DaysFromCivil(t.year, t.month, t.day) + kDaysFrom1601To1970;
    // 1970-01-01 00:00 gives 134774 * 86400 = 11644473600 seconds.
    const std::int64_t seconds = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    fileTime = seconds * kTicksPerSecond + std::int64_t(t.millisecond) * 10'000;
    return true;
}

SystemTime LocalNow()
{
    {
        const std::lock_guard lock(g_fixedLock);
        if (g_fixed)
            return *g_fixed;
    }
    // Date and time come from one reading, so midnight cannot fall between them.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    SystemTime t;
    t.year = static_cast<std::uint16_t>(date.year());
    t.month = static_cast<std::uint16_t>(date.month());
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0.
    t.dayOfWeek = static_cast<std::uint16_t>(date.dayOfWeek() % 7);
    t.day = static_cast<std::uint16_t>(date.day());
    t.hour = static_cast<std::uint16_t>(time.hour());
    t.minute = static_cast<std::uint16_t>(time.minute());
    t.second = static_cast<std::uint16_t>(time.second());
    t.millisecond = static_cast<std::uint16_t>(time.msec());
    return t;
}

void SetLocalNowForTesting(std::optional<SystemTime> fixed)
{
    const std::lock_guard lock(g_fixedLock);
    g_fixed = fixed;
}

} // namespace fdx
