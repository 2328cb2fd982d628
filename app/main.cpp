// fendrix-expense: the expense tracker's window. Everything of a run lives in ExpenseProgram;
// this file gives the process its name, icon and message boxes.
#include "app/AccessibleFactory.h"
#include "app/ExpenseProgram.h"
#include "app/MessageBoxPrompt.h"

#include <QApplication>
#include <QIcon>

namespace {

void SetProgramIdentity()
{
    QApplication::setApplicationName(QStringLiteral("fendrix-expense"));
    QApplication::setApplicationVersion(QStringLiteral(FDX_VERSION));
    // Lets the desktop match the windows with the installed org.fendrix.Expense.desktop; the
    // application name stays, since the settings and data folders are named after it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.fendrix.Expense"));
    QIcon icon;
    for (const int side : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/%1x%1/org.fendrix.Expense.png").arg(side), QSize(side, side));
    QApplication::setWindowIcon(icon);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetProgramIdentity();
    fdx::InstallAccessibleFactory();
    fdx::MessageBoxPrompt prompt;
    fdx::SetCurrentPrompt(&prompt);
    const int status = fdx::RunExpenseProgram();
    fdx::SetCurrentPrompt(nullptr);
    return status;
}
