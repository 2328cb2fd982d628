/*
 * Checks the conversion of calendar times to 64-bit file times and the clock override that other
 * tests can rely on. File times are compared as plain tick counts, so differences between two
 * dates can be checked in hours.
 */
#include "platform/SystemTime.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

// One hour in ticks of 100 nanoseconds: 3600 seconds times 10,000,000.
constexpr std::int64_t kHour = 36'000'000'000;

std::int64_t FileTimeOf(const SystemTime& t)
{
    std::int64_t value = 0;
    EXPECT_TRUE(SystemTimeToFileTime(t, value));
    return value;
}

TEST(SystemTime, FileTimesCountFrom1601WithoutZones)
{
    EXPECT_EQ(FileTimeOf({ 1601, 1, 0, 1, 0, 0, 0, 0 }), 0);
    // 134,774 days lie between the two epochs, at 864,000,000,000 ticks a day.
    EXPECT_EQ(FileTimeOf({ 1970, 1, 0, 1, 0, 0, 0, 0 }), 116444736000000000);
    // 2000 is divisible by 400 and so has a 29 February. The trailing millisecond is on both sides
    // and cancels out.
    EXPECT_EQ(FileTimeOf({ 2000, 2, 0, 29, 0, 0, 0, 1 }), FileTimeOf({ 2000, 2, 0, 28, 0, 0, 0, 1 }) + 24 * kHour);
    // A daylight-saving night is 24 hours like any other.
    EXPECT_EQ(FileTimeOf({ 2026, 3, 0, 30, 12, 0, 0, 0 }) - FileTimeOf({ 2026, 3, 0, 29, 12, 0, 0, 0 }), 24 * kHour);
}

TEST(SystemTime, ImpossibleTimesDoNotConvert)
{
    std::int64_t value = 0;
    // In order: month 0, month 13, 29 February outside a leap year, 31 April, day 0, a year before
    // 1601, hour 24 and minute 60.
    for (const SystemTime& t : { SystemTime { 2026, 0, 0, 1 }, SystemTime { 2026, 13, 0, 1 }, SystemTime { 2026, 2, 0, 29 },
             SystemTime { 2026, 4, 0, 31 }, SystemTime { 2026, 1, 0, 0 }, SystemTime { 1600, 12, 0, 31 },
             SystemTime { 2026, 1, 0, 1, 24 }, SystemTime { 2026, 1, 0, 1, 0, 60 } })
        EXPECT_FALSE(SystemTimeToFileTime(t, value)) << t.year << "-" << t.month << "-" << t.day << " " << t.hour;
}

TEST(SystemTime, TestsCanFixTheClock)
{
    SetLocalNowForTesting(SystemTime { 2026, 12, 2, 1, 9, 30, 0, 0 });
    EXPECT_EQ(LocalNow().day, 1);
    // Removing the override gives the real clock back, so the fixed time does not leak into later
    // tests.
    SetLocalNowForTesting(std::nullopt);
    EXPECT_GE(LocalNow().year, 2026);
}

} // namespace
} // namespace fdx
