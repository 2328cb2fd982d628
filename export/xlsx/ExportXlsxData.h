#pragma once

#include "core/ExpenseList.h"
#include "platform/HResult.h"
#include "platform/Progress.h"

#include <QStringView>

namespace fdx {

inline constexpr char16_t kUnableToGenerateXlsxText[]
    = u"Unable to generate XLSX.  Is Excel viewer already open with a file with this same name?";
inline constexpr char16_t kUnableToGenerateXlsxTitle[] = u"Message";

// Writes the listed expenses as a spreadsheet workbook at `outputPath`: the sheet "Expenses"
// (the plain table, or with `tabular` the table pivoted on the field of ExpenseFieldPivot)
// and, with `receipts`, one sheet per expense showing its receipt photograph.
//
// `messageShown` is set only when the output cannot be created, or the sheet "Expenses" would
// have more rows than a worksheet holds (checked before the first byte), and the user has
// been told so; on any other failure the caller reports it. Past 65 535 entries or 4 GiB the
// package takes ZIP64 records. `progress`, when given, is advanced once
// per expense row and once per receipt sheet. A failed export leaves the file that stood at
// the path before.
[[nodiscard]] HRESULT ExportXlsxData(const ExpenseList& list, QStringView outputPath, bool receipts, bool tabular,
    bool& messageShown, Progress* progress = nullptr);

} // namespace fdx
