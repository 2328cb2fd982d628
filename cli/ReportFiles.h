#pragma once

#include "settings/SettingsTable.h"

#include <QString>
#include <QStringList>

namespace fdx::cli {

// A report's output path: the one argument, or the path setting. A setting that cannot be
// read ends the command as the window's command ends: without a report, here with a line
// on standard error.
bool ReportOutputPath(const QStringList& arguments, SettingId setting, QString& path);

// Write the listed expenses (stored filter and sort) as the window's commands do; false
// once the user has been told why not.
bool WritePdfReport(const QString& output);
bool WriteSpreadsheet(const QString& output);

} // namespace fdx::cli
