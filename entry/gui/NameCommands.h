#pragma once

class QMenu;

namespace fdx {

// The two commands that insert names into the description, "Add recent meeting attendees"
// (219) and "Add names from contacts" (214), at the top of a hold menu. Meetings and
// contacts are not read yet, so both are offered greyed.
void AddNameCommands(QMenu* menu);

} // namespace fdx
