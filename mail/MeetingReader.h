#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <vector>

namespace fdx {

// One event of a calendar that has attendees: its start in seconds since 1970 (UTC; the
// earliest possible time when it has none that can be read) and the attendees' names, each
// its CN or else its address without "mailto:".
struct Meeting {
    std::int64_t start = 0;
    QStringList attendees;
};

inline constexpr std::int64_t kUnknownMeetingStart = std::numeric_limits<std::int64_t>::min();

// Every event with attendees in one iCalendar file (a VCALENDAR, or several), in file order.
// Bytes that make no calendar fail with E_FAIL and add nothing.
[[nodiscard]] HRESULT ReadMeetings(const QByteArray& bytes, std::vector<Meeting>& meetings);

} // namespace fdx
