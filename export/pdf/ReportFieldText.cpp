/*
 * Turns one field of an expense record into text for the report, by two routes. ReportFieldText
 * builds a QString for each kind of field; ReportFieldLine converts dates and text fields straight
 * to bytes and sends the amount through ReportFieldText. Column labels come from ReportFieldLabel,
 * which expects the two user field names that ReadFieldNames reads.
 */
#include "export/pdf/ReportFieldText.h"

#include "export/SanitizeReportText.h"
#include "export/pdf/PdfFormat.h"
#include "export/pdf/TextLines.h"
#include "platform/TextCodec.h"
#include "settings/Money.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace fdx {

namespace {

// Digits and slashes only, so the same bytes in Latin-1 and Windows-1252, on one line.
QByteArray DateBytes(const SystemTime& date)
{
    QByteArray text;
    // The widths are minimums: 7 March 2024 gives "03/07/2024", with the year in full.
    if (FAILED(FormatPdfText(20, text, "%02u/%02u/%02u", unsigned(date.month), unsigned(date.day), unsigned(date.year))))
        return {};
    return text;
}

QString CurrencyText(const ExpenseRecord& record)
{
    AmountText amount;
    JoinAmount(amount, record.amountWhole, record.amountHundredths);
    if (FAILED(FormatCurrencyText(amount)))
        return {};
    return amount.text;
}

// A text field sanitised and joined to one line in a buffer of its own size, then converted.
template <std::size_t N>
QByteArray TextLine(const char16_t (&field)[N])
{
    // Each unit read adds at most one to the line, and CR LF adds one for two, so N units are
    // enough. No terminator is stored, as the view below carries the length.
    char16_t line[N];
    std::size_t length = 0;
    bool endsInBreak = false;
    // The bound also ends a field that fills its array without a terminator.
    for (std::size_t i = 0; i < N && field[i] != u'\0'; ++i) {
        const char16_t unit = field[i];
        endsInBreak = unit == u'\r' || unit == u'\n';
        if (endsInBreak) {
            // Skipping the LF makes the pair one break, so "a", CR LF, "b" becomes "a b" with a
            // single blank.
            if (unit == u'\r' && i + 1 < N && field[i + 1] == u'\n')
                ++i;
            line[length++] = u' ';
            continue;
        }
        line[length++] = SanitizeReportUnit(unit);
    }
    // Only the last break is dropped: "a" followed by two LFs is left as "a" and one blank. The
    // flag is set only when a blank was just added, so the length is at least 1 here.
    if (endsInBreak)
        --length;
    return ToWindows1252(QStringView(line, static_cast<qsizetype>(length)));
}

} // namespace

QByteArray ReportFieldLine(const ExpenseRecord& record, std::uint32_t field)
{
    switch (static_cast<ReportField>(field)) {
    case ReportField::Vendor:
        return TextLine(record.vendor);
    case ReportField::Field1:
        return TextLine(record.field1);
    case ReportField::Field2:
        return TextLine(record.field2);
    case ReportField::Description:
        return TextLine(record.description);
    case ReportField::Date:
        return DateBytes(record.date);
    // The amount leaves the switch for the general route below, as does a number outside the enum,
    // for which ReportFieldText returns an empty string.
    case ReportField::Amount:
        break;
    }
    return ToWindows1252(JoinLines(ReportFieldText(record, field)));
}

QString ReportFieldText(const ExpenseRecord& record, std::uint32_t field)
{
    switch (static_cast<ReportField>(field)) {
    case ReportField::Date:
        return QString::fromLatin1(DateBytes(record.date));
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
    // Each name is read on its own, so a failure clears that one and leaves the other usable.
    if (FAILED(ReadText(SettingId::ExpenseField1Name, field1Name)))
        field1Name.clear();
    if (FAILED(ReadText(SettingId::ExpenseField2Name, field2Name)))
        field2Name.clear();
}

} // namespace fdx
