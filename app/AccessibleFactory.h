#pragma once

namespace fdx {

// Installs the accessible interfaces of the program's own widgets (the running total), so
// that a screen reader reads them as what they show rather than as blank panes. Called once
// at start-up, before any window exists; later calls change nothing.
void InstallAccessibleFactory();

} // namespace fdx
