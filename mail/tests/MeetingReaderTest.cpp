/*
 * Feeds calendar bytes built in memory to ReadMeetings and checks the attendees and start of the
 * meetings it appends. Calendar wraps the events that Event builds, so a test spells out just the
 * start and the attendee lines. Failing input must leave the caller's vector at its old size.
 */
#include "mail/MeetingReader.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

QByteArray Calendar(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

// The start text follows DTSTART directly, so it brings its own separator: ":20261201T100000Z" for
// a time, ";VALUE=DATE:20261203" for a day. Attendees are whole lines ending in CRLF, or nothing.
QByteArray Event(const QByteArray& start, const QByteArray& attendees)
{
    return "BEGIN:VEVENT\r\nUID:" + start + "\r\nDTSTART" + start + "\r\n" + attendees + "END:VEVENT\r\n";
}

TEST(MeetingReaderTest, TakesEachAttendeesNameOrAddress)
{
    // An empty CN counts as no name, so "CN=:c@x" yields the address.
    const struct {
        const char* what;
        QByteArray attendees;
        QStringList expected;
    } cases[] = {
        { "names", "ATTENDEE;CN=A:mailto:a@x\r\nATTENDEE;CN=B:mailto:b@x\r\nATTENDEE;CN=C:mailto:c@x\r\n", { "A", "B", "C" } },
        { "quoted names with commas", "ATTENDEE;CN=\"Lee, Ann\";ROLE=CHAIR:mailto:ann@x\r\n", { "Lee, Ann" } },
        { "addresses without mailto, any case", "ATTENDEE:mailto:a@x\r\nATTENDEE:MAILTO:b@x\r\nATTENDEE;CN=:c@x\r\n",
            { "a@x", "b@x", "c@x" } },
        { "UTF-8 names", "ATTENDEE;CN=J\xC3\xBCrgen M\xC3\xBCller:mailto:j@x\r\n", { QString::fromUtf8("Jürgen Müller") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Meeting> meetings;
        ASSERT_EQ(ReadMeetings(Calendar(Event(":20261201T100000Z", c.attendees)), meetings), S_OK);
        ASSERT_EQ(meetings.size(), 1u);
        EXPECT_EQ(meetings[0].attendees, c.expected);
    }
}

TEST(MeetingReaderTest, ReadsEveryEventWithAttendeesAndItsStart)
{
    // Of four events three become meetings. An unreadable start does not cost the meeting, which
    // gets kUnknownMeetingStart instead.
    const QByteArray bytes = Calendar(Event(":20261201T100000Z", "ATTENDEE;CN=First:mailto:f@x\r\n")
        + Event(":20261202T100000Z", "") + Event(";VALUE=DATE:20261203", "ATTENDEE;CN=All day:mailto:d@x\r\n")
        + Event(":not-a-time", "ATTENDEE;CN=No start:mailto:n@x\r\n"));
    std::vector<Meeting> meetings;
    ASSERT_EQ(ReadMeetings(bytes, meetings), S_OK);
    ASSERT_EQ(meetings.size(), 3u) << "the event without attendees is no meeting";
    EXPECT_EQ(meetings[0].attendees, QStringList { "First" });
    EXPECT_EQ(meetings[0].start, 1796119200); // 2026-12-01 10:00 UTC
    EXPECT_EQ(meetings[1].attendees, QStringList { "All day" });
    // A date without a time counts from midnight UTC, here 38 hours or 136800 seconds after the
    // first meeting.
    EXPECT_EQ(meetings[1].start, 1796256000); // 2026-12-03 00:00 UTC
    EXPECT_EQ(meetings[2].start, kUnknownMeetingStart);
}

TEST(MeetingReaderTest, BytesThatMakeNoCalendarFailAndAddNothing)
{
    // The case with a zero byte passes its length, because a QByteArray made from the pointer
    // alone would end at that byte.
    const QByteArray cases[] = {
        "",
        "not a calendar at all\r\n",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20261201T100000Z\r\nATTENDEE;CN=Cut:mailto:c@x\r\n",
        QByteArray("BEGIN:VCALENDAR\r\n\0\r\nEND:VCALENDAR\r\n", 34),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann\r\nEND:VCARD\r\n",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        // One meeting is there beforehand, so a size of 1 afterwards means that nothing was added
        // and nothing cleared.
        std::vector<Meeting> meetings(1);
        EXPECT_LT(ReadMeetings(bytes, meetings), 0);
        EXPECT_EQ(meetings.size(), 1u);
    }
}

} // namespace
} // namespace fdx
