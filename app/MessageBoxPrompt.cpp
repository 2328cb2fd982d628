#include "app/MessageBoxPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace fdx {

namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None:
        break;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton Show(const QString& text, const QString& title, PromptIcon icon,
                                 QMessageBox::StandardButtons buttons)
{
    QMessageBox box(BoxIcon(icon), title, text, buttons, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("userPrompt"));
    // The program's texts are plain; a file name or a vendor with "<" must show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.raise();
    box.activateWindow();
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Widgets live on the GUI thread only; another thread waits there for the answer.
QMessageBox::StandardButton ShowOnGuiThread(const QString& text, const QString& title, PromptIcon icon,
                                            QMessageBox::StandardButtons buttons)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        return Show(text, title, icon, buttons);
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    QMetaObject::invokeMethod(
        application, [&] { answer = Show(text, title, icon, buttons); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

void MessageBoxPrompt::showMessage(const QString& text, const QString& title, PromptIcon icon)
{
    ShowOnGuiThread(text, title, icon, QMessageBox::Ok);
}

bool MessageBoxPrompt::askYesNo(const QString& text, const QString& title, PromptIcon icon)
{
    return ShowOnGuiThread(text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace fdx
