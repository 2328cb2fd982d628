#pragma once

#include "app/ExpenseRowPainter.h"

#include <QStyledItemDelegate>

namespace fdx {

// Draws the rows of an ExpenseListModel with one ExpenseRowPainter, whose prepared images
// every row of the view shares.
class ExpenseRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ExpenseRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    const ExpenseRowPainter& rowPainter() const { return m_painter; }

private:
    // The prepared images are a cache behind paint(), which Qt declares const.
    mutable ExpenseRowPainter m_painter;
};

} // namespace fdx
