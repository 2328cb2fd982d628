#include "mail/MailSubmission.h"

#include "mail/MailMessage.h"

#include <QProcess>
#include <QStringList>

namespace fdx {
namespace {

// msmtp's last line only says that it could not send; the lines before it say why (the
// server's refusal, a failed login), so the user is shown them all.
QString Explanation(const QByteArray& standardError)
{
    return QString::fromLocal8Bit(standardError.trimmed());
}

} // namespace

MailOutcome SubmitWithMsmtp(const QString& configPath, const QString& account, const QByteArray& message)
{
    QStringList arguments;
    // The file whose accounts were listed is the file msmtp reads, whichever it would pick.
    if (!configPath.isEmpty())
        arguments << QStringLiteral("-C") << configPath;
    arguments << QStringLiteral("-a") << account << QStringLiteral("--read-recipients");
    QProcess msmtp;
    msmtp.setProgram(QStringLiteral("msmtp"));
    msmtp.setArguments(arguments);
    msmtp.start();
    if (!msmtp.waitForStarted(-1))
        return { E_FAIL, QStringLiteral("msmtp: %1").arg(msmtp.errorString()) };
    msmtp.write(message);
    msmtp.closeWriteChannel();
    // A send takes as long as the server does; msmtp's own timeout bounds it.
    msmtp.waitForFinished(-1);
    const QString reason = Explanation(msmtp.readAllStandardError());
    if (msmtp.exitStatus() != QProcess::NormalExit)
        return { E_FAIL, reason.isEmpty() ? msmtp.errorString() : reason };
    if (msmtp.exitCode() != 0)
        return { E_FAIL, reason };
    return {};
}

MailOutcome HandToDesktopMail(const MailContent& content)
{
    QStringList arguments { QStringLiteral("--subject"), content.subject, QStringLiteral("--body"), content.body,
        QStringLiteral("--attach"), content.attachmentPath };
    arguments += content.to;
    // The composer stays open as long as the user writes; waiting for it would hold the
    // window, so starting it is the hand-over.
    if (!QProcess::startDetached(QStringLiteral("xdg-email"), arguments))
        return { E_FAIL, QStringLiteral("xdg-email could not be started") };
    return {};
}

} // namespace fdx
