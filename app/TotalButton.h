#pragma once

#include <QWidget>

namespace fdx {

class ExpenseList;

// The middle of the toolbar: the running total of the listed expenses, drawn in bold grey
// and centred on the button face. It is built anew at every paint, so a repaint is all a
// change of the list needs.
class TotalButton : public QWidget {
    Q_OBJECT
public:
    explicit TotalButton(const ExpenseList& list, QWidget* parent = nullptr);

    // The text of the last paint; empty when the total could not be built.
    const QString& drawnText() const { return m_drawnText; }
    // "Total: $947.14" for the listed expenses as they are now; empty when it cannot be built.
    QString currentText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ExpenseList& m_list;
    QString m_drawnText;
};

} // namespace fdx
