#pragma once

#include <QString>

class QWidget;

namespace fdx {

// Where the "Contacts" dialog takes its rows from.
enum class PeopleSource { ContactNames, MeetingAttendees };

// The longest text the dialog hands back.
inline constexpr qsizetype kMaxPickedLength = 254;

// Runs the "Contacts" dialog modally over `owner`'s window, filled from the chosen reader.
// True when the user submitted: `picked` then holds the checked rows, top to bottom, joined
// by "; " (empty when none was checked). False when the user cancelled; `picked` is untouched.
bool PickPeople(QWidget* owner, PeopleSource source, QString& picked);

} // namespace fdx
