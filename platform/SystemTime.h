#pragma once

#include <cstdint>
#include <optional>

namespace fdx {

// Calendar time as the record files store it: eight 16-bit words.
struct SystemTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0; // 1 to 12
    std::uint16_t dayOfWeek = 0; // 0 = Sunday
    std::uint16_t day = 0; // 1 to 31
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t millisecond = 0;
};
static_assert(sizeof(SystemTime) == 16);

// 100-nanosecond units since 1601-01-01 of a naive local civil time: no time zone and no
// daylight-saving shift enter, so a clock change never moves a day boundary by an hour.
// Fails (false) for a field out of range, as the platform's conversion does.
bool SystemTimeToFileTime(const SystemTime& time, std::int64_t& fileTime);

// The local time now, from the system clock unless a test fixed it.
SystemTime LocalNow();

// Fixes the local time that LocalNow reports (tests); nullopt returns to the system clock.
void SetLocalNowForTesting(std::optional<SystemTime> fixed);

} // namespace fdx
