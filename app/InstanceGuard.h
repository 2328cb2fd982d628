#pragma once

#include "platform/HResult.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace fdx {

// Where the running instance of one user is found: the lock file it holds for its whole
// life and the local socket on which it takes requests from a second start.
struct InstanceAddress {
    QString lockPath;
    QString serverName;
};

// Both in the user's runtime folder, or in the temporary folder where there is none; the
// names carry the user's id, so two users of one machine never find each other's instance.
InstanceAddress DefaultInstanceAddress();

struct InstanceGuardTimings {
    // How often a second start looks for the running instance's window before giving up.
    int attempts = 5;
    // The pause before the second look of an attempt, while the running one is still starting.
    int secondLookMs = 500;
    // How long one request may wait for the running instance to answer.
    int answerTimeoutMs = 2000;
};

enum class RaiseAnswer { NoAnswer, NoWindow, Raised };

// Asks the instance listening at serverName to bring its window forward, and waits for its
// answer: a request line "raise", answered "raised" or "no window". Blocks the calling thread.
RaiseAnswer AskToRaise(const QString& serverName, int timeoutMs);

enum class GuardOutcome { FirstInstance, HandedOver };

// Keeps the program to one instance per user. The first start holds the lock and listens for
// raise requests until the guard is destroyed; a later start finds it through the lock, asks
// it to raise its window and hands over.
class InstanceGuard : public QObject {
    Q_OBJECT
public:
    // Answers a raise request on the guard's thread: true when a window was brought forward.
    using RaiseHandler = std::function<bool()>;

    explicit InstanceGuard(InstanceAddress address = DefaultInstanceAddress(), InstanceGuardTimings timings = {});
    ~InstanceGuard() override;

    // FirstInstance when the lock was taken (a lock left by a process that no longer runs is
    // taken over), HandedOver when the running instance raised its window. Fails, with the
    // reason in `failure`, when the lock cannot be made at all or when the running instance
    // showed no window in any attempt. Sleeps only while another instance holds the lock.
    [[nodiscard]] HRESULT acquire(GuardOutcome& outcome, QString& failure);

    void setRaiseHandler(RaiseHandler handler) { m_raise = std::move(handler); }
    const InstanceAddress& address() const { return m_address; }

private:
    void listen();
    void serveNextConnection();

    InstanceAddress m_address;
    InstanceGuardTimings m_timings;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
    RaiseHandler m_raise;
};

} // namespace fdx
