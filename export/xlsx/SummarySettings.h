#pragma once

#include "platform/HResult.h"
#include "settings/SettingsTable.h"

#include <QString>
#include <QStringList>

namespace fdx {

// What the summary sheet takes from the settings, read once per export.
struct SummarySettings {
    // The texts of the information rows that are shown, in their order: company, name,
    // address, e-mail, employee ID, phone.
    QStringList informationTexts;
    // A name that cannot be read is a single blank.
    QString field1Name;
    QString field2Name;
    // The field the tabular layout pivots on: Field1 or Field2.
    ReportField pivotField = ReportField::Field1;
};

[[nodiscard]] HRESULT ReadSummarySettings(SummarySettings& settings);

} // namespace fdx
