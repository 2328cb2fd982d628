#pragma once

#include <QAbstractButton>

namespace fdx {

// The small red "X" at the receipt's corner: the receipt is shown as removed at once and
// leaves the stored record when the editor is submitted.
class DeleteReceiptButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit DeleteReceiptButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fdx
