#pragma once

#include "platform/UserPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace fdx {

// What the export commands tell the user, in the window and on the command line alike.
inline constexpr char16_t kFailedToExportPdfText[] = u"Failed to export PDF.";
inline constexpr char16_t kFailedToExportXlsxText[] = u"Failed to export XLSX.";
inline constexpr char16_t kCannotFindLogoText[] = u"Cannot find logo filename.";
inline constexpr char16_t kExportFailedTitle[] = u"Error";

// Where a report went, or was to go, under a message about it: its full path, and its folder
// when there is one to open.
inline PromptDetails ReportPathDetails(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    return { QDir::toNativeSeparators(file.absoluteFilePath()), file.absoluteDir().exists() ? file.absolutePath() : QString() };
}

// One of the texts above, as the export commands show it, with the report's path when the
// message is about one.
inline void ShowExportFailed(const char16_t* text, const QString& path = {})
{
    CurrentPrompt().showMessage(
        QString::fromUtf16(text), QString::fromUtf16(kExportFailedTitle), PromptIcon::Error, ReportPathDetails(path));
}

} // namespace fdx
