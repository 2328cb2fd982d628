#include "settings/gui/PdfFieldsPage.h"

#include "settings/SettingsStore.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace fdx {
namespace {

constexpr int kFieldColumn = 0;
constexpr int kWidthColumn = 1;
constexpr int kFieldCount = 6;
constexpr int kFieldColumnWidth = 160;
// Each row remembers which report field it stands for.
constexpr int kFieldRole = Qt::UserRole;

// The label of a report field's row; empty when it has none.
QString FieldLabel(std::uint32_t field)
{
    QString name;
    switch (static_cast<ReportField>(field)) {
    case ReportField::Date:
        return PdfFieldsPage::tr("Date");
    case ReportField::Amount:
        return PdfFieldsPage::tr("Amount");
    case ReportField::Vendor:
        return PdfFieldsPage::tr("Vendor");
    case ReportField::Field1:
        return SUCCEEDED(ReadText(SettingId::ExpenseField1Name, name)) ? name : QString();
    case ReportField::Field2:
        return SUCCEEDED(ReadText(SettingId::ExpenseField2Name, name)) ? name : QString();
    case ReportField::Description:
        return PdfFieldsPage::tr("Description");
    }
    return {};
}

// The width a cell's text stands for: digits only, within 32 bits.
std::optional<std::uint32_t> ParseWidth(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

PdfFieldsPage::PdfFieldsPage(QWidget* parent)
    : SettingsPage(parent)
    , m_total(new QLabel)
    , m_list(new QTableWidget(0, 2))
{
    m_total->setObjectName(QStringLiteral("totalLabel"));
    m_total->setAlignment(Qt::AlignCenter);
    m_list->setObjectName(QStringLiteral("fieldList"));
    m_list->setAccessibleName(tr("Report columns"));
    m_list->setHorizontalHeaderLabels({ tr("Field"), tr("Width %") });
    m_list->verticalHeader()->hide();
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One tap on a width cell opens its edit, as on a touch screen.
    m_list->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
        | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->setWordWrap(false);
    QHeaderView* header = m_list->horizontalHeader();
    // The widths stay beside their labels on a wide screen; the width column takes the rest.
    header->setStretchLastSection(true);
    header->resizeSection(kFieldColumn, kFieldColumnWidth);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_total);
    layout->addWidget(m_list, 1);

    connect(m_list, &QTableWidget::itemChanged, this, &PdfFieldsPage::itemChanged);
}

void PdfFieldsPage::load()
{
    FieldLayout order {};
    FieldLayout widths {};
    if (FAILED(ReadBlock(SettingId::ExpenseFieldOrder, sizeof order, &order))
        || FAILED(ReadBlock(SettingId::ExpenseFieldWidths, sizeof widths, &widths))) {
        // Without its layout the page has nothing it could show or save.
        m_total->hide();
        m_list->hide();
        return;
    }
    const QSignalBlocker blocker(m_list);
    for (int position = 0; position < kFieldCount; ++position) {
        const QString label = FieldLabel(order.column[position]);
        if (label.isEmpty())
            continue;
        const int row = m_list->rowCount();
        m_list->insertRow(row);
        auto* field = new QTableWidgetItem(label);
        field->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        field->setCheckState(widths.column[position] != 0 ? Qt::Checked : Qt::Unchecked);
        field->setData(kFieldRole, order.column[position]);
        auto* width = new QTableWidgetItem(QString::number(widths.column[position]));
        width->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        m_list->setItem(row, kFieldColumn, field);
        m_list->setItem(row, kWidthColumn, width);
    }
    m_list->resizeColumnToContents(kFieldColumn);
    m_list->setColumnWidth(kFieldColumn, std::max(kFieldColumnWidth, m_list->columnWidth(kFieldColumn)));
    m_loaded = true;
    showTotal();
}

void PdfFieldsPage::itemChanged(QTableWidgetItem* item)
{
    const int row = item->row();
    QTableWidgetItem* field = m_list->item(row, kFieldColumn);
    QTableWidgetItem* width = m_list->item(row, kWidthColumn);
    if (!field || !width)
        return;
    if (item == width) {
        // A cell left empty means the column is not shown.
        if (width->text().isEmpty()) {
            width->setText(QStringLiteral("0"));
            return;
        }
        const std::optional<std::uint32_t> value = ParseWidth(width->text());
        field->setCheckState(value && *value != 0 ? Qt::Checked : Qt::Unchecked);
    } else if (field->checkState() == Qt::Unchecked) {
        width->setText(QStringLiteral("0"));
    }
    showTotal();
}

void PdfFieldsPage::showTotal()
{
    std::uint32_t total = 0;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (m_list->item(row, kFieldColumn)->checkState() != Qt::Checked)
            continue;
        if (const std::optional<std::uint32_t> width = ParseWidth(m_list->item(row, kWidthColumn)->text()))
            total += *width;
    }
    m_total->setText(QStringLiteral(" %1% of available width in use:").arg(total));
}

void PdfFieldsPage::save()
{
    if (!m_loaded)
        return;
    // The widths are stored by field, so each stays with its column whatever order the
    // rows were listed in; the columns are stored in their natural order to match.
    FieldLayout order {};
    FieldLayout widths {};
    for (int position = 0; position < kFieldCount; ++position)
        order.column[position] = position;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const std::uint32_t field = m_list->item(row, kFieldColumn)->data(kFieldRole).toUInt();
        const std::optional<std::uint32_t> width = ParseWidth(m_list->item(row, kWidthColumn)->text());
        if (m_list->item(row, kFieldColumn)->checkState() == Qt::Checked && width)
            widths.column[field] = *width;
    }
    if (FAILED(WriteBlock(SettingId::ExpenseFieldOrder, sizeof order, &order)))
        return;
    // The page's last setting: as with those before it, one that cannot be stored keeps its
    // old value, which the page shows when it opens next.
    (void)WriteBlock(SettingId::ExpenseFieldWidths, sizeof widths, &widths);
}

} // namespace fdx
