#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace fdx {

// One shown row of the "Report Information" block.
struct InfoRow {
    QString label;
    // The value's lines (8-bit, as the user typed them), at least one.
    std::vector<QByteArray> lines;
};

// The settings the report reads once per export (the field names are read where they are
// shown, the colours and columns go into the report state).
struct ReportSettings {
    bool detailPages = false;
    std::uint32_t bodyFont = 0;
    std::uint32_t headerFont = 0;
    QByteArray title;
    // The rows whose show setting is on, in the order of the block; none hides the block.
    // Lines past PdfLayout::kMaxInfoLines are left out.
    std::vector<InfoRow> infoRows;
};

// The lines of all info rows.
std::uint32_t InfoLineCount(const std::vector<InfoRow>& rows);

// A failed read ends with that read's result.
[[nodiscard]] HRESULT ReadReportSettings(ReportSettings& settings);

} // namespace fdx
