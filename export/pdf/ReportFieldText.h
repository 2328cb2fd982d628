#pragma once

#include "core/ExpenseRecord.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace fdx {

// A field of an expense as the report shows it (field is a ReportField number): the date
// as month/day/year, the amount in the user's currency format, the texts through
// SanitizeReportText. A date or amount that cannot be formatted, or an unknown field, is
// empty.
QString ReportFieldText(const ExpenseRecord& record, std::uint32_t field);

// The same field as one line of Windows-1252 bytes, as a table row shows it: every line break
// (CR, LF or CR LF) a blank, one that ends the text left out. The texts are converted in one
// pass over the record's UTF-16, without a QString of their own.
QByteArray ReportFieldLine(const ExpenseRecord& record, std::uint32_t field);

// The column label of a field: "Date", "Amount", "Vendor", the two user field names,
// "Description"; empty for an unknown field.
QString ReportFieldLabel(std::uint32_t field, const QString& field1Name, const QString& field2Name);

// The user's names of field 1 and field 2, each empty when it cannot be read.
void ReadFieldNames(QString& field1Name, QString& field2Name);

} // namespace fdx
