/*
 * Checks the words of the backup and restore commands, then hands the archive path and a terminal
 * progress display to the backup code. Paths are made absolute first, and a failed HRESULT becomes
 * kExitFailure.
 */
#include "cli/Commands.h"

#include "backup/RestoreBackup.h"
#include "backup/SaveBackup.h"
#include "cli/CommandLine.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalPrompt.h"

#include <QFileInfo>

namespace fdx::cli {

int RunBackup(const QStringList& words)
{
    // The words are not parsed for options here, so one that starts with "--" is taken as the
    // path.
    if (words.size() != 1)
        return UsageError(QStringLiteral("backup"), QStringLiteral("the archive path is needed"));
    TerminalPrompt prompt;
    TerminalProgress progress;
    return FAILED(SaveBackup(QFileInfo(words.first()).absoluteFilePath(), &progress)) ? kExitFailure : kExitSuccess;
}

int RunRestore(const QStringList& words)
{
    CommandLine line;
    QString error;
    if (!line.parse(words, {}, { QStringLiteral("overwrite"), QStringLiteral("no-overwrite") }, error))
        return UsageError(QStringLiteral("restore"), error);
    if (line.arguments().size() != 1)
        return UsageError(QStringLiteral("restore"), QStringLiteral("the archive path is needed"));
    if (line.has(QStringLiteral("overwrite")) && line.has(QStringLiteral("no-overwrite")))
        return UsageError(QStringLiteral("restore"), QStringLiteral("--overwrite and --no-overwrite exclude each other"));
    // Holds three states: true, false, or empty when neither switch was given. The prompt receives
    // it as it is, so "no answer yet" stays distinct from "no".
    std::optional<bool> answer;
    if (line.has(QStringLiteral("overwrite")))
        answer = true;
    if (line.has(QStringLiteral("no-overwrite")))
        answer = false;
    TerminalPrompt prompt(answer, false);
    TerminalProgress progress;
    // The list is built on the collection, so the collection must be declared first and is
    // destroyed last.
    ExpenseCollection collection;
    ExpenseList list(collection);
    return FAILED(RestoreBackup(QFileInfo(line.arguments().first()).absoluteFilePath(), list, &progress)) ? kExitFailure
                                                                                                          : kExitSuccess;
}

} // namespace fdx::cli
