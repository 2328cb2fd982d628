/*
 * Writes the PDF report, the data workbook and the chart workbook for their commands. Each command
 * settles the output path first, from its words or else from a stored setting, then loads the
 * expenses and runs the exporter. The path goes to standard output only after the export has
 * succeeded, so a script can take it from there.
 */
#include "cli/Commands.h"
#include "cli/ReportFiles.h"

#include "cli/CommandLine.h"
#include "cli/LoadedExpenses.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalPrompt.h"
#include "export/ExportTexts.h"
#include "export/pdf/ExportPdfReport.h"
#include "export/pdf/ReportLogo.h"
#include "export/xlsx/ExportXlsxChart.h"
#include "export/xlsx/ExportXlsxData.h"
#include "export/xlsx/SpreadsheetOptions.h"
#include "settings/SettingsStore.h"

#include <QFileInfo>

#include <cstdio>

namespace fdx::cli {

bool ReportOutputPath(const QStringList& arguments, SettingId setting, QString& path)
{
    if (!arguments.isEmpty()) {
        // A relative path is resolved against the current directory, so the path printed at the
        // end is a full one.
        path = QFileInfo(arguments.first()).absoluteFilePath();
        return true;
    }
    // A stored path may have at most 258 characters. This limit is not applied to a path given on
    // the command line.
    if (FAILED(ReadText(setting, path)) || path.size() >= 259) {
        std::fprintf(stderr, "fendrix-cli: the output path setting %s could not be read\n",
            qPrintable(QString::fromUtf16(InfoFor(setting).name)));
        return false;
    }
    return true;
}

bool WritePdfReport(const QString& output)
{
    QString logo;
    // The logo is looked up before the expenses are loaded, so a missing one ends the export
    // early.
    if (FAILED(ReadReportLogo(logo))) {
        ShowExportFailed(kCannotFindLogoText);
        return false;
    }
    LoadedExpenses expenses;
    // LoadedExpenses::load has already printed the reason, so nothing is added here.
    if (FAILED(expenses.load()))
        return false;
    PdfWriter writer;
    // The exporter sets this when it has reported the failure itself, which keeps the user from
    // getting a second, more general message.
    bool messageShown = false;
    TerminalProgress progress;
    if (FAILED(ExportPdfReport(writer, expenses.list, output, logo, messageShown, &progress))) {
        if (!messageShown)
            ShowExportFailed(kFailedToExportPdfText, output);
        return false;
    }
    return true;
}

bool WriteSpreadsheet(const QString& output)
{
    // Decides whether receipts are included and whether the layout is tabular; the command line
    // has no option for either.
    const SpreadsheetOptions options = ReadSpreadsheetOptions();
    LoadedExpenses expenses;
    if (FAILED(expenses.load()))
        return false;
    bool messageShown = false;
    TerminalProgress progress;
    if (FAILED(ExportXlsxData(expenses.list, output, options.receipts, options.tabular, messageShown, &progress))) {
        if (!messageShown)
            ShowExportFailed(kFailedToExportXlsxText, output);
        return false;
    }
    return true;
}

int RunPdf(const QStringList& words)
{
    if (words.size() > 1)
        return UsageError(QStringLiteral("pdf"), QStringLiteral("one path at most"));
    TerminalPrompt prompt;
    QString output;
    // The order matters: when no path could be settled, the second call is skipped and no report
    // is attempted.
    if (!ReportOutputPath(words, SettingId::PDFOutputFilename, output) || !WritePdfReport(output))
        return kExitFailure;
    std::printf("%s\n", qPrintable(output));
    return kExitSuccess;
}

int RunXlsx(const QStringList& words)
{
    if (words.size() > 1)
        return UsageError(QStringLiteral("xlsx"), QStringLiteral("one path at most"));
    TerminalPrompt prompt;
    QString output;
    if (!ReportOutputPath(words, SettingId::XLSXExportDataPathAndFilename, output) || !WriteSpreadsheet(output))
        return kExitFailure;
    std::printf("%s\n", qPrintable(output));
    return kExitSuccess;
}

int RunChart(const QStringList& words)
{
    if (words.isEmpty() || words.size() > 2)
        return UsageError(QStringLiteral("chart"), QStringLiteral("field1, field2 or date, and one path at most"));
    // Stays empty for an unknown word, which is then refused before any path is read or expense
    // loaded.
    std::optional<ChartKind> kind;
    if (words.first() == QLatin1String("field1"))
        kind = ChartKind::ByField1;
    else if (words.first() == QLatin1String("field2"))
        kind = ChartKind::ByField2;
    else if (words.first() == QLatin1String("date"))
        kind = ChartKind::ByDate;
    if (!kind)
        return UsageError(QStringLiteral("chart"), QStringLiteral("unknown chart %1").arg(words.first()));
    TerminalPrompt prompt;
    QString output;
    // Drops the chart word: "date out.xlsx" leaves the path, while "date" alone leaves an empty
    // list and so selects the stored setting.
    if (!ReportOutputPath(words.mid(1), SettingId::XLSXExportChartPathAndFilename, output))
        return kExitFailure;
    LoadedExpenses expenses;
    if (FAILED(expenses.load()))
        return kExitFailure;
    TerminalProgress progress;
    // ExportXlsxChart does not tell whether it has shown a message, so the failure text is shown
    // in every case.
    if (FAILED(ExportXlsxChart(expenses.list, output, *kind, &progress))) {
        ShowExportFailed(kFailedToExportXlsxText, output);
        return kExitFailure;
    }
    std::printf("%s\n", qPrintable(output));
    return kExitSuccess;
}

} // namespace fdx::cli
