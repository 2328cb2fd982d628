#pragma once

#include "platform/HResult.h"

#include <QString>

namespace fdx {

// The logo the statement shows: the LogoFilename setting, or empty when no file stands at
// that path (the statement is then made without one). Fails only when the setting cannot be
// read, which the export commands report as kCannotFindLogoText.
[[nodiscard]] HRESULT ReadReportLogo(QString& logo);

} // namespace fdx
