#include "export/pdf/ReportFieldText.h"

#include "export/SanitizeReportText.h"
#include "export/pdf/PdfFormat.h"
#include "settings/Money.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace fdx {

namespace {

QString DateText(const SystemTime& date)
{
    QByteArray text;
    if (FAILED(FormatPdfText(20, text, "%02u/%02u/%02u", unsigned(date.month), unsigned(date.day), unsigned(date.year))))
        return {};
    return QString::fromLatin1(text);
}

QString CurrencyText(const ExpenseRecord& record)
{
    AmountText amount;
    JoinAmount(amount, record.amountWhole, record.amountHundredths);
    if (FAILED(FormatCurrencyText(amount)))
        return {};
    return amount.text;
}

} // namespace

QString ReportFieldText(const ExpenseRecord& record, std::uint32_t field)
{
    switch (static_cast<ReportField>(field)) {
    case ReportField::Date:
        return DateText(record.date);
    case ReportField::Amount:
        return CurrencyText(record);
    case ReportField::Vendor:
        return SanitizeReportText(RecordText(record.vendor));
    case ReportField::Field1:
        return SanitizeReportText(RecordText(record.field1));
    case ReportField::Field2:
        return SanitizeReportText(RecordText(record.field2));
    case ReportField::Description:
        return SanitizeReportText(RecordText(record.description));
    }
    return {};
}

QString ReportFieldLabel(std::uint32_t field, const QString& field1Name, const QString& field2Name)
{
    switch (static_cast<ReportField>(field)) {
    case ReportField::Date:
        return QStringLiteral("Date");
    case ReportField::Amount:
        return QStringLiteral("Amount");
    case ReportField::Vendor:
        return QStringLiteral("Vendor");
    case ReportField::Field1:
        return field1Name;
    case ReportField::Field2:
        return field2Name;
    case ReportField::Description:
        return QStringLiteral("Description");
    }
    return {};
}

void ReadFieldNames(QString& field1Name, QString& field2Name)
{
    if (FAILED(ReadText(SettingId::ExpenseField1Name, field1Name)))
        field1Name.clear();
    if (FAILED(ReadText(SettingId::ExpenseField2Name, field2Name)))
        field2Name.clear();
}

} // namespace fdx
