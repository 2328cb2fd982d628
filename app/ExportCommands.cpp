#include "app/ExportCommands.h"

#include "app/BackgroundMail.h"
#include "app/ExportProgressDialog.h"
#include "app/WaitCursor.h"
#include "export/ExportTexts.h"
#include "export/pdf/ExportPdfReport.h"
#include "export/pdf/ReportLogo.h"
#include "export/xlsx/ExportXlsxData.h"
#include "export/xlsx/SpreadsheetOptions.h"
#include "mail/MailTexts.h"
#include "mail/SendReportMail.h"
#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"

#include <QDesktopServices>
#include <QUrl>

#include <functional>
#include <optional>

namespace fdx {

namespace {

// Paths as long as the platform's limit are refused, as the settings pages never store one.
constexpr qsizetype kMaxOutputPath = 259;

// A path setting that cannot be read ends the command without a word.
bool OutputPath(SettingId id, QString& path)
{
    return SUCCEEDED(ReadText(id, path)) && path.size() < kMaxOutputPath;
}

enum class Cursor { Unchanged, Wait };

// The export itself, with its progress shown for a long list. The wait cursor covers only the
// work: a question or a message under it would look as if no answer were expected.
HRESULT RunExport(QWidget* window, Cursor cursor, const std::function<HRESULT(Progress*)>& work)
{
    std::optional<WaitCursor> wait;
    if (cursor == Cursor::Wait)
        wait.emplace();
    ExportProgressDialog progress(window, QObject::tr("Exporting…"));
    return work(&progress);
}

// Write a report to the path its settings name; false once the command is over (the path
// could not be read, or the user was told why the export failed).
bool WritePdfReport(const ExpenseList& list, QWidget* window, Cursor cursor, QString& output)
{
    if (FAILED(ReadText(SettingId::PDFOutputFilename, output)))
        return false;
    QString logo;
    if (FAILED(ReadReportLogo(logo))) {
        ShowExportFailed(kCannotFindLogoText);
        return false;
    }
    PdfWriter writer;
    bool messageShown = false;
    const HRESULT hr = RunExport(
        window, cursor, [&](Progress* progress) { return ExportPdfReport(writer, list, output, logo, messageShown, progress); });
    if (FAILED(hr)) {
        if (!messageShown)
            ShowExportFailed(kFailedToExportPdfText, output);
        return false;
    }
    return true;
}

bool WriteSpreadsheet(const ExpenseList& list, QWidget* window, QString& output)
{
    if (!OutputPath(SettingId::XLSXExportDataPathAndFilename, output))
        return false;
    const SpreadsheetOptions options = ReadSpreadsheetOptions();
    bool messageShown = false;
    const HRESULT hr = RunExport(window, Cursor::Wait, [&](Progress* progress) {
        return ExportXlsxData(list, output, options.receipts, options.tabular, messageShown, progress);
    });
    if (FAILED(hr)) {
        if (!messageShown)
            ShowExportFailed(kFailedToExportXlsxText, output);
        return false;
    }
    return true;
}

// Mails a report just written; the send, which waits on a server, runs off the window's
// thread under the wait cursor.
void MailReport(const QString& path)
{
    if (FAILED(SendReportMail(path, ReadMailSettings(), SendOffGuiThread)))
        ShowMailNotConfigured();
}

void ViewSavedSpreadsheet(const QString& path)
{
    if (!OpenWithViewer(path))
        CurrentPrompt().showMessage(QString::fromUtf16(kXlsxSavedText), QString::fromUtf16(kXlsxSavedTitle),
            PromptIcon::Information, ReportPathDetails(path));
}

} // namespace

bool OpenWithViewer(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ExportCommands::ExportCommands(const ExpenseList& list, QWidget* window)
    : m_list(list)
    , m_window(window)
{
}

bool ExportCommands::ConfirmLargeExport() const
{
    if (m_list.count() <= kLargeExportCount)
        return true;
    return CurrentPrompt().askYesNo(
        QString::fromUtf16(kLargeExportText), QString::fromUtf16(kLargeExportTitle), PromptIcon::Error);
}

void ExportCommands::ViewPdfReport() const
{
    QString output;
    if (!ConfirmLargeExport() || !WritePdfReport(m_list, m_window, Cursor::Unchanged, output))
        return;
    if (!OpenWithViewer(output))
        CurrentPrompt().showMessage(QString::fromUtf16(kPdfViewerFailedText), QString::fromUtf16(kPdfViewerFailedTitle),
            PromptIcon::Information, ReportPathDetails(output));
}

void ExportCommands::EmailPdfReport() const
{
    QString output;
    if (ConfirmLargeExport() && WritePdfReport(m_list, m_window, Cursor::Wait, output))
        MailReport(output);
}

void ExportCommands::ViewSpreadsheet() const
{
    QString output;
    if (ConfirmLargeExport() && WriteSpreadsheet(m_list, m_window, output))
        ViewSavedSpreadsheet(output);
}

void ExportCommands::EmailSpreadsheet() const
{
    QString output;
    if (ConfirmLargeExport() && WriteSpreadsheet(m_list, m_window, output))
        MailReport(output);
}

void ExportCommands::ViewChart(ChartKind kind) const
{
    QString output;
    if (!OutputPath(SettingId::XLSXExportChartPathAndFilename, output))
        return;
    const HRESULT hr
        = RunExport(m_window, Cursor::Wait, [&](Progress* progress) { return ExportXlsxChart(m_list, output, kind, progress); });
    if (FAILED(hr)) {
        ShowExportFailed(kFailedToExportXlsxText, output);
        return;
    }
    ViewSavedSpreadsheet(output);
}

} // namespace fdx
