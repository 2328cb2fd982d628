// Any bytes read as an iCalendar file: libical and our walk over its components end without
// a fault, and a failed read adds nothing.
#include "mail/MeetingReader.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<fdx::Meeting> meetings;
    if (fdx::FAILED(fdx::ReadMeetings(bytes, meetings)) && !meetings.empty())
        std::abort();
    for (const fdx::Meeting& meeting : meetings) {
        if (meeting.attendees.isEmpty())
            std::abort();
    }
    return 0;
}
