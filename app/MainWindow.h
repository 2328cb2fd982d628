#pragma once

#include <QWidget>

namespace fdx {

class ExpenseList;

// The program's one window, "Fendrix Expense": the toolbar (Filter, total, Sort), the
// expense list and the two-key bar ("Quit", "Menu"). Every command is dispatched here.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the creation work: the list shown, the stored sort and filter applied.
    explicit MainWindow(ExpenseList& list, QWidget* parent = nullptr);
    ~MainWindow() override;
};

} // namespace fdx
