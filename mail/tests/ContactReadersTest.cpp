/*
 * Runs the three list functions (names, addresses, meeting attendees) against real files in a
 * temporary environment and checks what comes back, in which order and up to which limit. A test
 * first puts vCard or iCalendar files under the data home, copied from the samples or built by the
 * helpers, and then calls the list functions. They fill a caller's QStringList and report through
 * an HRESULT. Files must be in place before the call, and a list seeded with "stale" shows whether
 * old contents are dropped.
 */
#include "mail/ContactReaders.h"

#include "settings/SettingsStore.h"
#include "tests/fixtures/PeopleFixtures.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDateTime>
#include <QDir>

namespace fdx {
namespace {

class ContactReadersTest : public test::TempEnvironment {
protected:
    QString contactsFolder() const { return dataHome() + QStringLiteral("/contacts"); }
    QString calendarsFolder() const { return dataHome() + QStringLiteral("/calendars"); }

    // ASSERT_TRUE needs a void function and leaves just this helper, so the calling test carries
    // on after a failed copy.
    void installSamples()
    {
        ASSERT_TRUE(test::CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/contacts"), contactsFolder()));
        ASSERT_TRUE(test::CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/calendars"), calendarsFolder()));
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        test::WriteFileBytes(path, bytes);
    }
};

// vCard puts the last name first in N, so Card("Uma", "Upper", ...) writes N:Upper;Uma;;; and is
// expected back as "Uma Upper". Nothing is escaped, so the arguments must hold no semicolon, comma
// or line break. The result is a complete card, and several can be joined into one file.
QByteArray Card(const QString& first, const QString& last, const QString& email)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + last.toUtf8() + ";" + first.toUtf8() + ";;;\r\nEMAIL:" + email.toUtf8()
        + "\r\nEND:VCARD\r\n";
}

// The UID is the start down to the minute, so events in one calendar need different minutes to
// stay distinct. 2025-01-01 09:00 UTC gives UID 202501010900 and DTSTART 20250101T090000Z.
QByteArray MeetingOn(const QDateTime& start, const QStringList& attendees)
{
    QByteArray event = "BEGIN:VEVENT\r\nUID:" + start.toString(u"yyyyMMddHHmm").toUtf8()
        + "\r\nDTSTART:" + start.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'").toUtf8() + "\r\n";
    // The address is the same for everyone, so an expected name can come only from CN.
    for (const QString& name : attendees)
        event += "ATTENDEE;CN=" + name.toUtf8() + ":mailto:someone@example.com\r\n";
    return event + "END:VEVENT\r\n";
}

QByteArray CalendarOf(const QByteArray& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

TEST_F(ContactReadersTest, ReadsEveryCardFileBelowTheContactsFolderInPathOrder)
{
    installSamples();
    QStringList names { "stale" };
    ASSERT_EQ(ListContactNames(names), S_OK);
    // broken.vcf, family.vcf, then work/: the half-written card and readme.txt add nothing.
    EXPECT_EQ(names,
        QStringList({ "Gus Olsen", "Dana Kim", "Emil Novak", "Farah Haddad", " ", "Ann Lee", "Bob Marsh",
            QString::fromUtf8("Carla Díaz") }));
    // Eight names stand against seven addresses: the contact listed as a single blank adds none
    // here. The two lists therefore cannot be matched by index.
    QStringList addresses;
    ASSERT_EQ(ListContactAddresses(addresses), S_OK);
    EXPECT_EQ(addresses,
        QStringList({ "gus@olsen.example", "dana@kim.example", "emil.novak@example.org", "farah.haddad@example.net",
            "ann.lee@example.com", "bob.marsh@example.com", "carla.diaz@example.com" }));
}

TEST_F(ContactReadersTest, TheFolderSettingsPointElsewhere)
{
    installSamples();
    // The blank in the folder name, the upper-case .VCF ending and the subfolder below the
    // calendars are part of the test.
    const QString mine = root() + QStringLiteral("/Address Book");
    write(mine + QStringLiteral("/Upper.VCF"), Card("Uma", "Upper", "uma@example.com"));
    const QString calendars = root() + QStringLiteral("/Calendars");
    write(calendars + QStringLiteral("/one/event.ics"), CalendarOf(MeetingOn(QDateTime::currentDateTimeUtc(), { "X", "Y" })));
    // The samples stay in the default folders, so any of their entries in the results would show
    // that a setting was ignored.
    ASSERT_EQ(WriteText(SettingId::ContactsFolder, mine), S_OK);
    ASSERT_EQ(WriteText(SettingId::CalendarFolder, calendars), S_OK);

    QStringList names;
    ASSERT_EQ(ListContactNames(names), S_OK);
    EXPECT_EQ(names, QStringList { "Uma Upper" });
    QStringList attendees;
    ASSERT_EQ(ListMeetingAttendees(attendees), S_OK);
    EXPECT_EQ(attendees, QStringList { "X; Y" });
}

TEST_F(ContactReadersTest, AMissingFolderFailsWithEmptyLists)
{
    // No samples are installed here, so the folders are missing. The seeded entries must be gone
    // even though the calls fail.
    QStringList names { "stale" };
    QStringList addresses { "stale" };
    QStringList attendees { "stale" };
    EXPECT_LT(ListContactNames(names), 0);
    EXPECT_LT(ListContactAddresses(addresses), 0);
    EXPECT_LT(ListMeetingAttendees(attendees), 0);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(addresses.isEmpty());
    EXPECT_TRUE(attendees.isEmpty());
}

TEST_F(ContactReadersTest, AtMost500ContactsInFileOrder)
{
    QByteArray many;
    // Three padded digits make the numbers easy to follow: of 000 to 599, the first 500 end at
    // 499.
    for (int i = 0; i < 600; ++i)
        many += Card(QStringLiteral("First%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Last"),
            QStringLiteral("p%1@example.com").arg(i, 3, 10, QLatin1Char('0')));
    write(contactsFolder() + QStringLiteral("/many.vcf"), many);
    QStringList addresses;
    ASSERT_EQ(ListContactAddresses(addresses), S_OK);
    // The size is asserted, not just expected, because front() and back() must not run on an empty
    // list.
    ASSERT_EQ(addresses.size(), 500);
    EXPECT_EQ(addresses.front(), QStringLiteral("p000@example.com"));
    EXPECT_EQ(addresses.back(), QStringLiteral("p499@example.com"));
    QStringList names;
    ASSERT_EQ(ListContactNames(names), S_OK);
    ASSERT_EQ(names.size(), 500);
    EXPECT_EQ(names.back(), QStringLiteral("First499 Last"));
}

TEST_F(ContactReadersTest, LongNamesAreCutAndLongAddressesLeftOut)
{
    // This address has 70 + 12 = 82 characters. It is dropped whole, since a shortened address
    // would name another mailbox, while its contact still appears among the names.
    const QString longAddress = QString(70, u'a') + QStringLiteral("@example.com");
    write(contactsFolder() + QStringLiteral("/long.vcf"),
        Card(QString(50, u'f'), QString(50, u'l'), longAddress) + Card("Short", "Name", "short@example.com"));
    QStringList names;
    ASSERT_EQ(ListContactNames(names), S_OK);
    ASSERT_EQ(names.size(), 2);
    // The full name would take 50 + 1 + 50 = 101 characters; the expected one stops at 50 + 1 + 28
    // = 79.
    EXPECT_EQ(names[0], QString(50, u'f') + u' ' + QString(28, u'l'));
    QStringList addresses;
    ASSERT_EQ(ListContactAddresses(addresses), S_OK);
    EXPECT_EQ(addresses, QStringList { "short@example.com" });
}

TEST_F(ContactReadersTest, MeetingsNewestFirstABrokenFileSkipped)
{
    installSamples();
    QStringList attendees;
    // The call succeeds although one sample file is broken, so a bad calendar costs its own
    // meetings and not the whole list.
    ASSERT_EQ(ListMeetingAttendees(attendees), S_OK);
    // The dentist has no attendees and half-synced.ics is cut off.
    EXPECT_EQ(attendees,
        QStringList({ "Dana Kim; Emil Novak", "Farah Haddad; Gus Olsen", "Ann Lee; Bob Marsh; carla.diaz@example.com" }));
}

TEST_F(ContactReadersTest, The500NewestOf600Meetings)
{
    // One file per event as a sync tool keeps them, written oldest first.
    const QDateTime first(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC);
    // File numbers fall while dates rise: i = 0 writes 599.ics with Day 0, and i = 599 writes
    // 000.ics with Day 599.
    for (int i = 0; i < 600; ++i)
        write(calendarsFolder() + QStringLiteral("/work/%1.ics").arg(599 - i, 3, 10, QLatin1Char('0')),
            CalendarOf(MeetingOn(first.addDays(i), { QStringLiteral("Day %1").arg(i) })));
    write(calendarsFolder() + QStringLiteral("/work/zz-broken.ics"), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
    QStringList attendees;
    ASSERT_EQ(ListMeetingAttendees(attendees), S_OK);
    ASSERT_EQ(attendees.size(), 500);
    EXPECT_EQ(attendees.front(), QStringLiteral("Day 599"));
    // Days 599 down to 100 are 500 meetings, so the 100 oldest, Day 0 to Day 99, fall away.
    EXPECT_EQ(attendees.back(), QStringLiteral("Day 100"));
}

TEST_F(ContactReadersTest, AMeetingsAttendeesStopAt248Characters)
{
    QStringList people;
    // Two digits keep every name at 9 characters, which the sum below relies on. Uncut, the 30
    // names would take 30 * 9 + 29 * 2 = 328 characters.
    for (int i = 0; i < 30; ++i)
        people.append(QStringLiteral("Person %1").arg(i, 2, 10, QLatin1Char('0')));
    write(calendarsFolder() + QStringLiteral("/big.ics"), CalendarOf(MeetingOn(QDateTime::currentDateTimeUtc(), people)));
    QStringList attendees;
    ASSERT_EQ(ListMeetingAttendees(attendees), S_OK);
    ASSERT_EQ(attendees.size(), 1);
    // 9 characters a name and 2 a separator: 22 names make 240, the 23rd is cut to 6.
    EXPECT_EQ(attendees[0].size(), 248);
    EXPECT_TRUE(attendees[0].startsWith(QStringLiteral("Person 00; Person 01; ")));
    EXPECT_TRUE(attendees[0].endsWith(QStringLiteral("Person 21; Person")));
}

} // namespace
} // namespace fdx
