#pragma once

class QMenu;

namespace fdx {

// The two commands that insert names into the description, "Add recent meeting attendees"
// and "Add names from contacts", at the top of a hold menu. Meetings and
// contacts are not read yet, so both are offered greyed.
void AddNameCommands(QMenu* menu);

} // namespace fdx
