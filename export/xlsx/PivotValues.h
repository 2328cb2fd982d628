#pragma once

#include "core/ExpenseList.h"
#include "platform/HResult.h"
#include "settings/SettingsTable.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace fdx {

// The distinct texts of field 1 or field 2 over the listed expenses, in the order of their
// first appearance, compared exactly (case and whole text).
class PivotValues {
public:
    // `field` is ReportField::Field1 or ReportField::Field2.
    [[nodiscard]] HRESULT Collect(const ExpenseList& list, ReportField field);

    ReportField field() const { return m_field; }
    std::uint32_t count() const { return static_cast<std::uint32_t>(m_texts.size()); }
    const QString& text(std::uint32_t position) const { return m_texts[position]; }
    // The position of the record's text of the field; the record must be one of the list's.
    std::uint32_t positionOf(const ExpenseRecord& record) const;

private:
    ReportField m_field = ReportField::Field1;
    QStringList m_texts;
    QHash<QString, std::uint32_t> m_positions;
};

} // namespace fdx
