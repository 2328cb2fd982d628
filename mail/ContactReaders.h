#pragma once

#include "platform/HResult.h"

#include <QStringList>

namespace fdx {

// The people the program offers: mail addresses and names from the vCard files of the
// contacts folder, and the attendees of the events of the calendar folder's iCalendar files
// (PeopleFolders.h). Each reader clears its list first; a folder that cannot be listed fails
// and leaves the list empty. A file that cannot be read or holds no calendar is skipped.

inline constexpr qsizetype kMaxPersonTexts = 500;
// The room of one address or name.
inline constexpr qsizetype kMaxContactTextLength = 79;
// The room of one meeting's attendees.
inline constexpr qsizetype kMaxAttendeesLength = 248;

// One address per contact that has one, in file and card order, at most 500. An address
// longer than 79 characters is left out: a shortened one would be somebody else's.
[[nodiscard]] HRESULT ListContactAddresses(QStringList& addresses);
// "first last" per contact, at most 500; a name longer than 79 characters is cut to 79. A
// card without a name gives a single blank, which the picker does not show.
[[nodiscard]] HRESULT ListContactNames(QStringList& names);
// "A; B; C" (at most 248 characters) per event with attendees, newest start first, at most 500.
[[nodiscard]] HRESULT ListMeetingAttendees(QStringList& attendees);

} // namespace fdx
