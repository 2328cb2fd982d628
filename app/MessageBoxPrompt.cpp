/*
 * Both public calls go through ShowOnGuiThread, which runs Show directly or passes it to the GUI
 * thread and waits, so the caller always gets its answer as a plain return value. Show builds one
 * box, runs it until the user answers, then acts on the folder button. Only messages carry details
 * and the folder choice; questions leave both at their defaults.
 */
#include "app/MessageBoxPrompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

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

QMessageBox::StandardButton Show(const QString& text, const QString& title, PromptIcon icon, QMessageBox::StandardButtons buttons,
    const PromptDetails& details, bool canOpenFolders)
{
    // With no active window the parent is null and the box stands alone.
    QMessageBox box(BoxIcon(icon), title, text, buttons, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("userPrompt"));
    // The program's texts are plain; a file name or a vendor with "<" must show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(details.informativeText);
    QPushButton* openFolder = nullptr;
    if (canOpenFolders && !details.folder.isEmpty()) {
        openFolder = box.addButton(QString::fromUtf16(kOpenFolderText), QMessageBox::ActionRole);
        openFolder->setObjectName(QStringLiteral("openFolderButton"));
    }
    // Modality and window flags come before show(): a modality change has no effect on a visible
    // window, and changing a flag hides it.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.raise();
    box.activateWindow();
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    // The folder button is not a standard button, so exec()'s value cannot identify it; the
    // clicked pointer does. A folder that fails to open is only logged, since the message itself
    // was already answered.
    if (openFolder != nullptr && box.clickedButton() == openFolder
        && !QDesktopServices::openUrl(QUrl::fromLocalFile(details.folder)))
        qWarning("cannot open the folder %s", qPrintable(QDir::toNativeSeparators(details.folder)));
    return answer;
}

// Widgets live on the GUI thread only; another thread waits there for the answer.
QMessageBox::StandardButton ShowOnGuiThread(const QString& text, const QString& title, PromptIcon icon,
    QMessageBox::StandardButtons buttons, const PromptDetails& details = {}, bool canOpenFolders = false)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        return Show(text, title, icon, buttons, details, canOpenFolders);
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // Capturing by reference works because this thread stays blocked until the lambda has run. The
    // same call made on the GUI thread would deadlock, hence the test above; so would a GUI thread
    // that is itself waiting for the caller.
    QMetaObject::invokeMethod(
        application, [&] { answer = Show(text, title, icon, buttons, details, canOpenFolders); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace

bool DesktopOpensFolders()
{
    // Qt hands a folder to xdg-open, which picks the desktop's file manager; the platforms
    // without a desktop open nothing.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")
        && !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

MessageBoxPrompt::MessageBoxPrompt(bool canOpenFolders)
    : m_canOpenFolders(canOpenFolders)
{
}

void MessageBoxPrompt::showMessage(const QString& text, const QString& title, PromptIcon icon, const PromptDetails& details)
{
    ShowOnGuiThread(text, title, icon, QMessageBox::Ok, details, m_canOpenFolders);
}

bool MessageBoxPrompt::askYesNo(const QString& text, const QString& title, PromptIcon icon)
{
    // Anything but Yes counts as no, including Escape, which Qt maps to the No button here.
    return ShowOnGuiThread(text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace fdx
