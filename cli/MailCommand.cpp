/*
 * Writes the PDF statement or the workbook to its configured path, then mails that file with the
 * stored mail settings. The prompt is created before the steps that may have to show a message. A
 * mail that fails leaves the report on disk, but its path is not printed.
 */
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ReportFiles.h"
#include "cli/TerminalPrompt.h"
#include "mail/MailTexts.h"
#include "mail/SendReportMail.h"

#include <cstdio>

namespace fdx::cli {

int RunMail(const QStringList& words)
{
    CommandLine line;
    QString error;
    if (!line.parse(words, { QStringLiteral("to") }, {}, error))
        return UsageError(QStringLiteral("mail"), error);
    const QStringList& arguments = line.arguments();
    const bool pdf = arguments == QStringList { QStringLiteral("pdf") };
    // The whole list is compared, so a missing or extra word is refused too: "pdf xlsx" equals
    // neither one-word list.
    if (!pdf && arguments != QStringList { QStringLiteral("xlsx") })
        return UsageError(QStringLiteral("mail"), QStringLiteral("pdf or xlsx"));
    TerminalPrompt prompt;
    QString output;
    const SettingId path = pdf ? SettingId::PDFOutputFilename : SettingId::XLSXExportDataPathAndFilename;
    if (!ReportOutputPath({}, path, output) || !(pdf ? WritePdfReport(output) : WriteSpreadsheet(output)))
        return kExitFailure;
    MailSettings settings = ReadMailSettings();
    // For this mail only; the stored recipient stays as it is.
    if (const std::optional<QString> to = line.value(QStringLiteral("to")))
        settings.recipients = *to;
    if (FAILED(SendReportMail(output, settings, RunInPlace))) {
        ShowMailNotConfigured();
        return kExitFailure;
    }
    std::printf("%s\n", qPrintable(output));
    return kExitSuccess;
}

} // namespace fdx::cli
