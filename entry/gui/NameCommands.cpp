#include "entry/gui/NameCommands.h"

#include <QAction>
#include <QMenu>

namespace fdx {

namespace {

constexpr int kAddAttendeesCommand = 219;
constexpr int kAddContactsCommand = 214;

} // namespace

void AddNameCommands(QMenu* menu)
{
    const auto addGreyed = [menu](const QString& text, int command) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::number(command));
        action->setEnabled(false);
    };
    addGreyed(QMenu::tr("Add recent meeting attendees"), kAddAttendeesCommand);
    addGreyed(QMenu::tr("Add names from contacts"), kAddContactsCommand);
}

} // namespace fdx
