#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace fdx {

// One shown line of the "Report Information" block.
struct InfoRow {
    QString label;
    QByteArray value; // 8-bit, as the user typed it
};

// The settings the report reads once per export (the field names are read where they are
// shown, the colours and columns go into the report state).
struct ReportSettings {
    bool detailPages = false;
    std::uint32_t bodyFont = 0;
    std::uint32_t headerFont = 0;
    QByteArray title;
    // The rows whose show setting is on, in the order of the block; none hides the block.
    std::vector<InfoRow> infoRows;
};

// A failed read ends with that read's result.
HRESULT ReadReportSettings(ReportSettings& settings);

} // namespace fdx
