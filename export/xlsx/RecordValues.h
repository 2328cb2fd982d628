#pragma once

#include "core/ExpenseRecord.h"
#include "export/SanitizeReportText.h"
#include "settings/SettingsTable.h"

#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace fdx {

// The text of field 1 or field 2 of a record, in the record.
QStringView FieldText(const ExpenseRecord& record, ReportField field);

// A record's text with the reports' substitution (SanitizeReportText), held on the stack, so
// that a row of the workbook needs no heap block for its texts.
template <std::size_t N>
class SanitizedRecordText {
public:
    explicit SanitizedRecordText(const char16_t (&field)[N])
    {
        const QStringView text = RecordTextView(field);
        m_size = text.size();
        std::transform(text.utf16(), text.utf16() + m_size, m_units, SanitizeReportUnit);
    }

    QStringView view() const { return QStringView(m_units, m_size); }

private:
    char16_t m_units[N];
    qsizetype m_size = 0;
};

// The amount of a record in hundredths. A negative amount has a negative whole part and a
// positive fraction, so the two simply add up.
std::int64_t RecordHundredths(const ExpenseRecord& record);

} // namespace fdx
