#pragma once

#include "platform/HResult.h"

#include <QString>

namespace fdx {

// Where the program keeps its files on this system. All paths use "/" as separator.

// $XDG_DATA_HOME/fendrix-expense (by default ~/.local/share/fendrix-expense): the folder that
// holds Data/ and Temp/. Not created here.
QString ProgramBaseFolder();

// Creates the program base folder and the folders above it. The base folder stands for the
// installation folder, which always exists where the program runs.
[[nodiscard]] HRESULT EnsureProgramBaseFolder();

// The user's documents folder ($XDG_DOCUMENTS_DIR).
QString DocumentsFolder();

// mkdir of the last component only; "already exists" as a folder is success.
[[nodiscard]] HRESULT CreateFolderOneLevel(const QString& path);

} // namespace fdx
