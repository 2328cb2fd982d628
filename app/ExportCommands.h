#pragma once

#include "export/xlsx/ExportXlsxChart.h"

#include <cstdint>

class QWidget;

namespace fdx {

class ExpenseList;

inline constexpr char16_t kLargeExportText[]
    = u"Exporting a large number of expenses may take several minutes.  Continue anyway?";
inline constexpr char16_t kLargeExportTitle[] = u"Warning";
inline constexpr char16_t kPdfViewerFailedText[]
    = u"PDF generated, but unable to launch viewer.  Is viewer already open with another file?";
inline constexpr char16_t kPdfViewerFailedTitle[] = u"Message";
inline constexpr char16_t kXlsxSavedText[] = u".XLSX File successfully saved.";
inline constexpr char16_t kXlsxSavedTitle[] = u"Success";

// Above this many listed expenses an export asks first; work of more steps shows its progress.
inline constexpr std::uint32_t kLargeExportCount = 60;

// The report commands of the menu: each writes the listed expenses, in their order, to the
// path its settings name and opens the result with the desktop's viewer for the file, or
// mails it with the mail settings.
class ExportCommands {
public:
    ExportCommands(const ExpenseList& list, QWidget* window);

    // Go-ahead (true) without asking for up to kLargeExportCount expenses; otherwise only
    // when the user answers Yes.
    bool ConfirmLargeExport() const;

    void ViewPdfReport() const;
    void EmailPdfReport() const;
    void ViewSpreadsheet() const;
    void EmailSpreadsheet() const;
    // Charts take little time whatever the count, so they never ask.
    void ViewChart(ChartKind kind) const;

private:
    const ExpenseList& m_list;
    QWidget* m_window;
};

// Opens the file with the desktop's viewer for its type; false when none could be started.
bool OpenWithViewer(const QString& path);

} // namespace fdx
