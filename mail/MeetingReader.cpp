/*
 * Turns iCalendar bytes into a list of meetings by walking the component tree that libical builds.
 * ReadMeetings parses the bytes and checks the root, AddEvents descends to the events, and
 * AddEvent appends a meeting for an event that names at least one attendee. ReadMeetings owns the
 * tree; the helpers only borrow pointers into it and copy out what they keep. Results are
 * appended, so meetings already in the caller's vector stay.
 */
#include "mail/MeetingReader.h"

#include <libical/ical.h>

#include <memory>

namespace fdx {
namespace {

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

QString AttendeeName(icalproperty* attendee)
{
    if (icalparameter* cn = icalproperty_get_first_parameter(attendee, ICAL_CN_PARAMETER)) {
        const QString name = QString::fromUtf8(icalparameter_get_cn(cn)).trimmed();
        if (!name.isEmpty())
            return name;
    }
    QString address = QString::fromUtf8(icalproperty_get_attendee(attendee)).trimmed();
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        address.remove(0, 7);
    return address;
}

std::int64_t StartOf(icalcomponent* event)
{
    const icaltimetype start = icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(start))
        return kUnknownMeetingStart;
    // A floating time (no zone) is taken as UTC: it only orders the events.
    return icaltime_as_timet_with_zone(start, start.zone ? start.zone : icaltimezone_get_utc_timezone());
}

void AddEvent(icalcomponent* event, std::vector<Meeting>& meetings)
{
    Meeting meeting;
    for (icalproperty* attendee = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY); attendee;
         attendee = icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
        const QString name = AttendeeName(attendee);
        if (!name.isEmpty())
            meeting.attendees.append(name);
    }
    if (meeting.attendees.isEmpty())
        return;
    meeting.start = StartOf(event);
    meetings.push_back(std::move(meeting));
}

void AddEvents(icalcomponent* component, std::vector<Meeting>& meetings)
{
    if (icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT) {
        AddEvent(component, meetings);
        return;
    }
    // libical keeps the position of this walk inside the component itself. The recursion moves the
    // child's position, not this one, so the loop resumes where it was.
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        AddEvents(child, meetings);
}

} // namespace

HRESULT ReadMeetings(const QByteArray& bytes, std::vector<Meeting>& meetings)
{
    // The parser reads up to the first zero byte; a calendar holds none.
    if (bytes.contains('\0'))
        return E_FAIL;
    const ComponentPtr root(icalparser_parse_string(bytes.constData()));
    if (!root)
        return E_FAIL;
    const icalcomponent_kind kind = icalcomponent_isa(root.get());
    // libical wraps several top-level components in an XROOT.
    if (kind != ICAL_VCALENDAR_COMPONENT && kind != ICAL_XROOT_COMPONENT && kind != ICAL_VEVENT_COMPONENT)
        return E_FAIL;
    AddEvents(root.get(), meetings);
    return S_OK;
}

} // namespace fdx
