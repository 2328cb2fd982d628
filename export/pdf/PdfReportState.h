#pragma once

#include "settings/SettingsTable.h"

#include <QString>

#include <cstdint>

namespace fdx {

// What one statement knows about itself while it is written: the colours and columns read
// from the settings, the field names, its pagination, and the object numbers laid out before the first byte
// so that every page can name objects that come after it. The writer under it knows only
// the file.
struct PdfReportState {
    ColorScheme colorScheme {};
    FieldLayout columnOrder {};
    FieldLayout columnWidths {};
    // The names of the two user fields, read once per statement: every page shows the same.
    QString field1Name;
    QString field2Name;
    std::uint32_t summaryPageCount = 0;
    // Table rows on the first summary page, fewer than 22 only below a long info block.
    std::uint32_t firstPageRows = 0;
    // Position of the rightmost summary column with a width.
    std::uint32_t lastVisibleColumn = 0;
    std::uint32_t pagesObject = 0;
    std::uint32_t resourcesObject = 0;
    std::uint32_t firstSummaryPageObject = 0;
    std::uint32_t firstObjectAfterSummaryPages = 0;
    std::uint32_t firstDetailPageObject = 0;
};

} // namespace fdx
