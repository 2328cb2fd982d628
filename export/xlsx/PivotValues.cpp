/*
 * Numbers the distinct texts of one field in a single pass: the list keeps their order, the hash
 * finds a text's position.
 */
#include "export/xlsx/PivotValues.h"

#include "export/xlsx/RecordValues.h"

namespace fdx {

HRESULT PivotValues::Collect(const ExpenseList& list, ReportField field)
{
    if (field != ReportField::Field1 && field != ReportField::Field2)
        return E_INVALIDARG;
    m_field = field;
    m_texts.clear();
    m_positions.clear();
    for (const ExpenseRecord* record : list.entries()) {
        const QString text = FieldText(*record, field).toString();
        if (m_positions.contains(text))
            continue;
        // The size before the append is the index the text is about to get.
        m_positions.insert(text, static_cast<std::uint32_t>(m_texts.size()));
        m_texts.append(text);
    }
    return S_OK;
}

std::uint32_t PivotValues::positionOf(const ExpenseRecord& record) const
{
    // A text that Collect has not met would give 0, the position of the first text.
    return m_positions.value(FieldText(record, m_field).toString());
}

} // namespace fdx
