#include "entry/gui/NameCommands.h"

#include "entry/gui/EditorCommands.h"
#include "widgets/CommandProperty.h"

#include <QAction>
#include <QMenu>

namespace fdx {

void AddNameCommands(QMenu* menu)
{
    const auto addGreyed = [menu](const QString& text, const char* objectName, int command) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(objectName));
        SetCommand(action, command);
        action->setEnabled(false);
    };
    addGreyed(QMenu::tr("Add recent meeting attendees"), "addAttendeesAction", kAddAttendeesCommand);
    addGreyed(QMenu::tr("Add names from contacts"), "addContactsAction", kAddContactsCommand);
}

} // namespace fdx
