#pragma once

#include <QStringList>

namespace fdx::cli {

// Exit statuses of every command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Each command takes the words after its name and returns the exit status.
int RunList(const QStringList& words);
int RunAdd(const QStringList& words);
int RunPdf(const QStringList& words);
int RunXlsx(const QStringList& words);
int RunChart(const QStringList& words);
int RunMail(const QStringList& words);
int RunBackup(const QStringList& words);
int RunRestore(const QStringList& words);
int RunSettings(const QStringList& words);
int RunRate(const QStringList& words);
int RunContacts(const QStringList& words);
int RunRecognize(const QStringList& words);

// Prints the usage of one command, or of the whole tool for an empty name, to the stream.
void PrintUsage(const QString& command, bool toStandardError);
// Reports a usage error of the command and returns kExitUsage.
int UsageError(const QString& command, const QString& reason);

} // namespace fdx::cli
