#pragma once

#include "core/ExpenseList.h"

#include <QAbstractListModel>

namespace fdx {

// The rows the list view shows, read straight from the ExpenseList: the view knows only how
// many there are and asks for each one as it draws it, so nothing is copied per row.
class ExpenseListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        // ExpenseRecord* of the row, pointing into the collection.
        RecordRole = Qt::UserRole + 1,
        AmountTextRole,
        DateTextRole,
    };

    explicit ExpenseListModel(ExpenseList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // To be called after the list was rebuilt, sorted or had an entry removed: the rows may
    // all have moved, so the view forgets every one of them.
    void reset();

    ExpenseList& list() const { return m_list; }

private:
    ExpenseList& m_list;
};

} // namespace fdx
