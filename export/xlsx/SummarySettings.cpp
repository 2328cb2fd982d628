/*
 * Collects the summary sheet's settings into one structure. Failures are treated in two ways: the
 * pivot number and the field names fall back to defaults, while a failed read for an information
 * row ends the call with that error.
 */
#include "export/xlsx/SummarySettings.h"

#include "settings/SettingsStore.h"

namespace fdx {

namespace {

struct InformationRow {
    SettingId shown;
    SettingId text;
};

// The order here is the order of the rows on the sheet.
constexpr InformationRow kInformationRows[] = {
    { SettingId::XLSXSummaryShowCompanyName, SettingId::CompanyName },
    { SettingId::XLSXSummaryShowName, SettingId::Name },
    { SettingId::XLSXSummaryShowAddress, SettingId::CompanyAddress },
    { SettingId::XLSXSummaryShowEmailAddress, SettingId::Email },
    { SettingId::XLSXSummaryShowEmployeeID, SettingId::EmployeeID },
    { SettingId::XLSXSummaryShowPhone, SettingId::Phone },
};

QString FieldNameOrBlank(SettingId id)
{
    QString name;
    if (FAILED(ReadText(id, name)))
        return QStringLiteral(" ");
    return name;
}

} // namespace

HRESULT ReadSummarySettings(SummarySettings& settings)
{
    std::uint32_t pivot = 0;
    if (FAILED(ReadNumber(SettingId::ExpenseFieldPivot, pivot)))
        pivot = 0;
    // Any number other than 1 selects Field1.
    settings.pivotField = pivot == 1 ? ReportField::Field2 : ReportField::Field1;

    // Cleared first, so filling the same structure twice does not double the rows. After an error
    // it may hold part of the texts.
    settings.informationTexts.clear();
    for (const InformationRow& row : kInformationRows) {
        std::uint32_t shown = 0;
        HRESULT hr = ReadNumber(row.shown, shown);
        if (FAILED(hr))
            return hr;
        // The text of a hidden row is not read, so it cannot fail the export.
        if (shown == 0)
            continue;
        QString text;
        hr = ReadText(row.text, text);
        if (FAILED(hr))
            return hr;
        settings.informationTexts.append(text);
    }
    settings.field1Name = FieldNameOrBlank(SettingId::ExpenseField1Name);
    settings.field2Name = FieldNameOrBlank(SettingId::ExpenseField2Name);
    return S_OK;
}

} // namespace fdx
