#include "app/InstanceGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace fdx {

namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaisedAnswer[] = "raised\n";
constexpr char kNoWindowAnswer[] = "no window\n";
// A request is one short line; anything longer is not ours.
constexpr qint64 kLongestRequest = 64;

QString LockFailureText(QLockFile::LockError error)
{
    return error == QLockFile::PermissionError ? QStringLiteral("permission denied") : QStringLiteral("unknown error");
}

} // namespace

InstanceAddress DefaultInstanceAddress()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString base = folder + QStringLiteral("/fendrix-expense-") + QString::number(::getuid());
    return { base + QStringLiteral(".lock"), base + QStringLiteral(".socket") };
}

RaiseAnswer AskToRaise(const QString& serverName, int timeoutMs)
{
    QLocalSocket socket;
    const QDeadlineTimer deadline(timeoutMs);
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return RaiseAnswer::NoAnswer;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return RaiseAnswer::NoAnswer;
    while (!socket.canReadLine() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
    }
    if (!socket.canReadLine())
        return RaiseAnswer::NoAnswer;
    const QByteArray answer = socket.readLine();
    if (answer == kRaisedAnswer)
        return RaiseAnswer::Raised;
    return answer == kNoWindowAnswer ? RaiseAnswer::NoWindow : RaiseAnswer::NoAnswer;
}

InstanceGuard::InstanceGuard(InstanceAddress address, InstanceGuardTimings timings)
    : m_address(std::move(address))
    , m_timings(timings)
    , m_lock(m_address.lockPath)
{
    // The lock is held for the whole run, so only a holder that no longer runs makes it stale,
    // never its age.
    m_lock.setStaleLockTime(0);
}

InstanceGuard::~InstanceGuard()
{
    if (m_server)
        m_server->close();
}

HRESULT InstanceGuard::acquire(GuardOutcome& outcome, QString& failure)
{
    for (int attempt = 0; attempt < m_timings.attempts; ++attempt) {
        if (m_lock.tryLock(0)) {
            listen();
            outcome = GuardOutcome::FirstInstance;
            return S_OK;
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            failure = QStringLiteral("the instance lock %1 could not be made: %2")
                          .arg(m_address.lockPath, LockFailureText(m_lock.error()));
            return E_FAIL;
        }
        // The running instance may still be loading its expenses: it answers, but has no
        // window yet, so it gets a second look before the next attempt.
        for (int look = 0; look < 2; ++look) {
            if (look > 0)
                QThread::msleep(static_cast<unsigned long>(m_timings.secondLookMs));
            if (AskToRaise(m_address.serverName, m_timings.answerTimeoutMs) == RaiseAnswer::Raised) {
                outcome = GuardOutcome::HandedOver;
                return S_OK;
            }
        }
    }
    failure = QStringLiteral("another instance holds %1 but showed no window in %2 attempts")
                  .arg(m_address.lockPath)
                  .arg(m_timings.attempts);
    return E_FAIL;
}

void InstanceGuard::listen()
{
    // Holding the lock proves that a socket left at this name belongs to a run that ended.
    QLocalServer::removeServer(m_address.serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceGuard::serveNextConnection);
    if (!m_server->listen(m_address.serverName)) {
        // The program runs on; only a second start cannot hand over to it.
        std::fprintf(stderr, "%s: a second start cannot reach this one at %s: %s\n",
            qPrintable(QCoreApplication::applicationName()), qPrintable(m_address.serverName),
            qPrintable(m_server->errorString()));
    }
}

void InstanceGuard::serveNextConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kLongestRequest)
                    socket->abort();
                return;
            }
            if (socket->readLine() == kRaiseRequest) {
                const bool raised = m_raise && m_raise();
                socket->write(raised ? kRaisedAnswer : kNoWindowAnswer);
            }
            // Closing waits for the answer to be written.
            socket->disconnectFromServer();
        });
    }
}

} // namespace fdx
