#pragma once

#include <QAbstractButton>

namespace fdx {

// The small red "X" at the receipt's corner that removes the stored receipt.
class DeleteReceiptButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit DeleteReceiptButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fdx
