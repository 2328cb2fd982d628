#pragma once

#include "platform/UserPrompt.h"

#include <QString>

namespace fdx {

// What the export commands tell the user, in the window and on the command line alike.
inline constexpr char16_t kFailedToExportPdfText[] = u"Failed to export PDF.";
inline constexpr char16_t kFailedToExportXlsxText[] = u"Failed to export XLSX.";
inline constexpr char16_t kCannotFindLogoText[] = u"Cannot find logo filename.";
inline constexpr char16_t kExportFailedTitle[] = u"Error";

// One of the texts above, as the export commands show it.
inline void ShowExportFailed(const char16_t* text)
{
    CurrentPrompt().showMessage(QString::fromUtf16(text), QString::fromUtf16(kExportFailedTitle), PromptIcon::Error);
}

} // namespace fdx
