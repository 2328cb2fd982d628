#pragma once

#include "mail/gui/PickPeople.h"

#include <functional>

class QMenu;

namespace fdx {

// The two commands that insert names into the description, "Add recent meeting attendees"
// and "Add names from contacts", at the top of a hold menu. Choosing one calls `pick` with
// where the names come from, once the menu has gone.
void AddNameCommands(QMenu* menu, const std::function<void(PeopleSource)>& pick);

} // namespace fdx
