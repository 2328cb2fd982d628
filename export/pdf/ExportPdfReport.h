#pragma once

#include "core/ExpenseList.h"
#include "export/pdf/PdfWriter.h"
#include "platform/HResult.h"
#include "platform/Progress.h"

#include <QStringView>

class QIODevice;

namespace fdx {

inline constexpr char16_t kUnableToGeneratePdfText[]
    = u"Unable to generate PDF.  Is PDF viewer already open with a file with this same name?";
inline constexpr char16_t kUnableToGeneratePdfTitle[] = u"Message";
// Below "Failed to export PDF." when a report runs into a limit of the file format.
inline constexpr char16_t kPdfObjectLimitText[]
    = u"A PDF document holds at most 8 388 607 objects; this report would need %1 (five for each receipt page).";
inline constexpr char16_t kPdfOffsetLimitText[]
    = u"A PDF document can be at most 9 999 999 999 bytes long; this report grows past that, its receipts included.";

// The expense statement of the listed expenses, in list order, into a new writer: summary
// pages with the title, the optional logo (an empty logoPath means none), the
// "Report Information" block, one table row per expense and the total, then, when
// PDFDetailPages is set, one receipt page per expense. The file at outputPath is replaced
// only by a complete document; after a failure it keeps what it held and the writer's
// output is closed.
//
// messageShown is set when the output cannot be written at all, or the report would break a
// limit of the file format, after the user was told why; for every other failure the caller
// tells the user. A report past the object limit fails before its first byte. progress, when given, advances
// once per table row and once per receipt page. The caller shows the wait cursor.
[[nodiscard]] HRESULT ExportPdfReport(PdfWriter& writer, const ExpenseList& list, QStringView outputPath, QStringView logoPath,
    bool& messageShown, Progress* progress = nullptr);

// The same document written to a device the caller owns and keeps open.
[[nodiscard]] HRESULT ExportPdfReport(PdfWriter& writer, const ExpenseList& list, QIODevice* device, QStringView logoPath,
    bool& messageShown, Progress* progress = nullptr);

} // namespace fdx
