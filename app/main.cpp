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
    // Lets the desktop match the windows with the installed fendrix-expense.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("fendrix-expense"));
    QIcon icon;
    for (const int side : { 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/%1x%1/fendrix-expense.png").arg(side), QSize(side, side));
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
