#pragma once

#include "platform/HResult.h"
#include "sync/FdxService.h"
#include "sync/ServiceVersion.h"

#include <QStringList>

namespace fdx {

inline constexpr char kSyncServiceFileName[] = "FDXService.DLL";
inline constexpr char16_t kSyncThreadFailedText[] = u"Unable to sync expenses";

// Where the service is looked for before the library search path: the plug-in folder of an
// installed program (lib/fendrix-expense/ beside its bin/), then the executable's own folder,
// where a build tree puts it.
QStringList SyncServiceFolders();
// Tests and tools point the loader at folders of their own; an empty list restores the
// program's.
void SetSyncServiceFolders(const QStringList& folders);

// Loads "FDXService.DLL" from the first of the folders that holds it, or else by its plain
// name from the library search path, and returns its SyncLoop, or null when there is no
// service. A library whose version block differs from `version` in any number, or that has
// none, is not used but stays loaded, as does one without SyncLoop.
FdxSyncLoop LoadSyncService(const ProgramVersion& version, const QStringList& folders = SyncServiceFolders());

// Whether a service was loaded with its entry point; the editor offers automatic receipt
// processing only then.
bool SyncServiceAvailable();

// Runs the loop on a detached thread of its own with the context as its argument.
[[nodiscard]] HRESULT StartSyncLoop(FdxSyncLoop loop, FdxSyncContext* context);

} // namespace fdx
