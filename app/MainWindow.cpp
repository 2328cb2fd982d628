#include "MainWindow.h"

#include "ExpenseList.h"

namespace fdx {

MainWindow::MainWindow(ExpenseList&, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Fendrix Expense"));
}

MainWindow::~MainWindow() = default;

} // namespace fdx
