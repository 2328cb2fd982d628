/*
 * Gathers people from vCard and iCalendar files. Each reader finds its folder, lists the matching
 * files, parses them one by one and fills the caller's list only once nothing can fail any more.
 * The two contact readers share one walk that stops as soon as they have enough, while the meeting
 * reader must take in all files before it can tell which events are newest.
 */
#include "mail/ContactReaders.h"

#include "mail/MeetingReader.h"
#include "mail/PeopleFolders.h"
#include "mail/PeopleText.h"
#include "mail/VCardReader.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace fdx {
namespace {

bool ReadWholeFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // readAll has no failure result of its own, so the error state tells a broken read from a
    // complete one.
    return file.error() == QFile::NoError;
}

// Hands every contact of the contacts folder to `take` until it has enough.
HRESULT ForEachContact(const std::function<bool(const VCardContact&)>& take)
{
    QString folder;
    HRESULT hr = ContactsFolderPath(folder);
    if (FAILED(hr))
        return hr;
    QStringList files;
    hr = FindFilesBelow(folder, u".vcf", files);
    if (FAILED(hr))
        return hr;
    for (const QString& path : files) {
        QByteArray bytes;
        if (!ReadWholeFile(path, bytes))
            continue;
        for (const VCardContact& contact : ReadVCards(bytes)) {
            // A refusal ends both loops, so later files are not even opened, and it still counts
            // as success.
            if (!take(contact))
                return S_OK;
        }
    }
    return S_OK;
}

} // namespace

HRESULT ListContactAddresses(QStringList& addresses)
{
    addresses.clear();
    QStringList found;
    const HRESULT hr = ForEachContact([&found](const VCardContact& contact) {
        // A contact passed over here does not use up one of the 500 places.
        if (!contact.email.isEmpty() && contact.email.size() <= kMaxContactTextLength)
            found.append(contact.email);
        return found.size() < kMaxPersonTexts;
    });
    if (SUCCEEDED(hr))
        addresses = std::move(found);
    return hr;
}

HRESULT ListContactNames(QStringList& names)
{
    names.clear();
    QStringList found;
    const HRESULT hr = ForEachContact([&found](const VCardContact& contact) {
        QString name = contact.firstName + u' ' + contact.lastName;
        name.truncate(kMaxContactTextLength);
        // The blank between the names keeps the string from being empty, so back() is valid. A
        // surrogate pair on units 79 and 80 loses its second half in the cut; dropping the first
        // half too leaves 78.
        if (name.back().isHighSurrogate())
            name.chop(1);
        found.append(name);
        return found.size() < kMaxPersonTexts;
    });
    if (SUCCEEDED(hr))
        names = std::move(found);
    return hr;
}

HRESULT ListMeetingAttendees(QStringList& attendees)
{
    attendees.clear();
    QString folder;
    HRESULT hr = CalendarFolderPath(folder);
    if (FAILED(hr))
        return hr;
    QStringList files;
    hr = FindFilesBelow(folder, u".ics", files);
    if (FAILED(hr))
        return hr;
    std::vector<Meeting> meetings;
    for (const QString& path : files) {
        QByteArray bytes;
        // A damaged calendar file costs its own events only.
        if (ReadWholeFile(path, bytes))
            (void)ReadMeetings(bytes, meetings);
    }
    // Sorting comes before the cap, so 700 events keep the 500 latest; events with equal starts
    // stay in the order they were read.
    std::stable_sort(meetings.begin(), meetings.end(), [](const Meeting& a, const Meeting& b) { return a.start > b.start; });
    const std::size_t kept = std::min(meetings.size(), std::size_t(kMaxPersonTexts));
    for (std::size_t i = 0; i < kept; ++i)
        attendees.append(JoinPeople(meetings[i].attendees, kMaxAttendeesLength));
    return S_OK;
}

} // namespace fdx
