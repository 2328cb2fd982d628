#pragma once

#include "platform/HResult.h"

#include <QString>
#include <QStringView>

namespace fdx {

// The program's own files: records in Data/, scratch files in Temp/, both in the program
// folder. No path is longer than 259 characters; folders are made one level at a time when
// a file is about to be made in them.
inline constexpr int kMaxPath = 260;

enum class AppFolderKind : int { Temp = 0, Data = 1 };

// Which export path setting GetExportFolder takes its folder from.
enum class ExportKind : int { ChartWorkbook = 2, DataWorkbook = 3 };

[[nodiscard]] HRESULT GetProgramFolder(QString& folder);
// The program folder + "/Temp/" or "/Data/", followed by "*" when asked; creates nothing.
[[nodiscard]] HRESULT GetAppFolderPattern(AppFolderKind kind, bool wildcard, QString& pattern);
// The program folder + "/Temp/" or "/Data/" + name; creates that folder.
[[nodiscard]] HRESULT MakeAppFilePath(AppFolderKind kind, QStringView name, QString& path);
// folder + "/" (unless it ends in one) + name; creates the folder.
[[nodiscard]] HRESULT MakeFilePathIn(QStringView folder, QStringView name, QString& path);
// The folder of the chart or data workbook path setting, followed by "/"; creates it.
[[nodiscard]] HRESULT GetExportFolder(ExportKind kind, QString& folder);
// The characters after the last "/", or the whole path without one.
[[nodiscard]] HRESULT GetFileNamePart(QStringView path, QString& name);
// The path cut at its last "/"; unchanged without one.
QString GetFolderPart(QStringView path);

} // namespace fdx
