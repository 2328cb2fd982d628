#pragma once

namespace fdx {

// How the data workbook is laid out, from XLSXSummaryTabular and XLSXSummaryShowReceipts;
// a setting that cannot be read counts as off.
struct SpreadsheetOptions {
    bool tabular = false;
    bool receipts = false;
};

SpreadsheetOptions ReadSpreadsheetOptions();

} // namespace fdx
