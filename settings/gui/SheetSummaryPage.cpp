#include "settings/gui/SheetSummaryPage.h"

#include "settings/SettingsStore.h"
#include "settings/gui/PageColumn.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace fdx {

SheetSummaryPage::SheetSummaryPage(QWidget* parent)
    : SettingsPage(parent)
    , m_default(new QRadioButton(tr("Default")))
    , m_tabular(new QRadioButton(tr("Tabular:  Pivot On")))
    , m_pivot(new QComboBox)
{
    m_default->setObjectName(QStringLiteral("defaultStyleRadioButton"));
    m_tabular->setObjectName(QStringLiteral("tabularStyleRadioButton"));
    m_pivot->setObjectName(QStringLiteral("pivotBox"));
    // Qt names a combo box on Linux by its text: the description says what it is.
    m_pivot->setAccessibleName(tr("Pivot On"));
    m_pivot->setAccessibleDescription(tr("Pivot On"));

    PageColumn column(this);
    column.addHeading(tr("Summary Header:"));
    m_header.add(column.addCheckBox(tr("Name"), QStringLiteral("nameCheckBox")), SettingId::XLSXSummaryShowName);
    m_header.add(
        column.addCheckBox(tr("Company Name"), QStringLiteral("companyNameCheckBox")), SettingId::XLSXSummaryShowCompanyName);
    m_header.add(column.addCheckBox(tr("Address"), QStringLiteral("addressCheckBox")), SettingId::XLSXSummaryShowAddress);
    m_header.add(
        column.addCheckBox(tr("Email Address"), QStringLiteral("emailAddressCheckBox")), SettingId::XLSXSummaryShowEmailAddress);
    m_header.add(
        column.addCheckBox(tr("Employee ID"), QStringLiteral("employeeIdCheckBox")), SettingId::XLSXSummaryShowEmployeeID);
    m_header.add(column.addCheckBox(tr("Phone"), QStringLiteral("phoneCheckBox")), SettingId::XLSXSummaryShowPhone);
    column.addHeading(tr("Summary Tab Style:"));
    column.addIndented(m_default);
    auto* tabularRow = new QHBoxLayout;
    tabularRow->addWidget(m_tabular);
    tabularRow->addWidget(m_pivot, 1);
    column.addIndented(tabularRow);
    column.finish();
}

void SheetSummaryPage::load()
{
    if (!m_header.load())
        return;
    std::uint32_t tabular = 0;
    if (FAILED(ReadNumber(SettingId::XLSXSummaryTabular, tabular)))
        return;
    (tabular != 0 ? m_tabular : m_default)->setChecked(true);
    QString field1;
    QString field2;
    if (FAILED(ReadText(SettingId::ExpenseField1Name, field1)) || FAILED(ReadText(SettingId::ExpenseField2Name, field2)))
        return;
    m_pivot->addItems({ field1, field2 });
    // Anything but the second field, unreadable included, pivots on the first.
    std::uint32_t pivot = 0;
    if (FAILED(ReadNumber(SettingId::ExpenseFieldPivot, pivot)) || pivot > 1)
        pivot = 0;
    m_pivot->setCurrentIndex(int(pivot));
}

void SheetSummaryPage::save()
{
    if (!m_header.save())
        return;
    if (FAILED(WriteNumber(SettingId::XLSXSummaryTabular, m_tabular->isChecked() ? 1 : 0)))
        return;
    // A list that never got its two fields has nothing to pivot on.
    // As with the settings before it, a pivot that cannot be stored keeps its old value,
    // which the page shows when it opens next.
    if (m_pivot->currentIndex() >= 0)
        (void)WriteNumber(SettingId::ExpenseFieldPivot, std::uint32_t(m_pivot->currentIndex()));
}

} // namespace fdx
