/*
 * Answers the view's questions about a row from the ExpenseList at the moment they are asked,
 * keeping no row data itself.
 */
#include "app/ExpenseListModel.h"

#include "app/ExpenseRowTexts.h"

namespace fdx {

ExpenseListModel::ExpenseListModel(ExpenseList& list, QObject* parent)
    : QAbstractListModel(parent)
    , m_list(list)
{
}

int ExpenseListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_list.count());
}

QVariant ExpenseListModel::data(const QModelIndex& index, int role) const
{
    // Checked against the list as it is now, since an index made before the list shrank may still
    // be passed in.
    if (!index.isValid() || static_cast<std::uint32_t>(index.row()) >= m_list.count())
        return {};
    ExpenseRecord* record = m_list.entry(static_cast<std::uint32_t>(index.row()));
    if (!record)
        return {};
    switch (role) {
    case RecordRole:
        return QVariant::fromValue(record);
    case Qt::DisplayRole:
        return RowVendorText(*record);
    case AmountTextRole:
        return RowAmountText(*record);
    case DateTextRole:
        return RowDateText(*record);
    case Qt::AccessibleTextRole:
        return RowSpokenText(*record);
    default:
        return {};
    }
}

void ExpenseListModel::reset()
{
    // The list has already changed by now; the pair only emits the signals that make views drop
    // their indexes and selection.
    beginResetModel();
    endResetModel();
}

} // namespace fdx
