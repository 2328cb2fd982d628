/*
 * Adds two menu actions, each with its own command number and people source, that queue a call of
 * `pick` when triggered.
 */
#include "entry/gui/NameCommands.h"

#include "entry/gui/EditorCommands.h"
#include "widgets/CommandProperty.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>

namespace fdx {

void AddNameCommands(QMenu* menu, const std::function<void(PeopleSource)>& pick)
{
    // The menu's parent is the receiver, so the menu may be deleted before the queued call runs; a
    // menu without a parent would get no connection. `pick` is copied into each connection and
    // outlives this call.
    const auto add = [menu, pick](const QString& text, const char* objectName, int command, PeopleSource source) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(objectName));
        SetCommand(action, command);
        // The picker runs modally: it waits until the menu has finished with its click.
        QObject::connect(
            action, &QAction::triggered, menu->parent(), [pick, source] { pick(source); }, Qt::QueuedConnection);
    };
    add(QMenu::tr("Add recent meeting attendees"), "addAttendeesAction", kAddAttendeesCommand, PeopleSource::MeetingAttendees);
    add(QMenu::tr("Add names from contacts"), "addContactsAction", kAddContactsCommand, PeopleSource::ContactNames);
}

} // namespace fdx
