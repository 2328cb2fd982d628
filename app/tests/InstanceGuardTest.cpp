/*
 * Checks that one running program holds the lock and that later starts reach it through a local
 * socket. The first guard takes the lock and answers requests to raise its window through a
 * handler. A second start, run beside the event loop, asks that handler and either hands over or
 * gives up after its attempts. Lock and socket paths lie in the test's own folder, so the tests do
 * not meet a running program. Other cases cover a lock left by an ended process, a lock that
 * cannot be made and the default paths.
 */
#include "app/InstanceGuard.h"

#include "app/tests/StartupTestHelpers.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QFile>
#include <QLocalServer>
#include <QProcess>

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

namespace fdx {
namespace {

// Three attempts with a short second look keep the tests quick; the program's own values
// are exercised by the process tests.
constexpr InstanceGuardTimings kQuick { 3, 20, 5000 };

struct SecondStart {
    // Not a result that a test expects, so an acquire that never ran cannot pass for one that did.
    HRESULT hr = E_NOTIMPL;
    GuardOutcome outcome = GuardOutcome::FirstInstance;
    QString failure;
};

class InstanceGuardTest : public test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        test::EnsureTestApplication();
        m_address = { root() + QStringLiteral("/runtime/guard.lock"), root() + QStringLiteral("/runtime/guard.socket") };
    }

    SecondStart StartSecond(InstanceGuardTimings timings = kQuick)
    {
        SecondStart second;
        // The first guard lives on the test's thread and needs its event loop to answer, so the
        // second start may not block that loop while it waits.
        test::RunBesideEventLoop([&] {
            // This guard ends with the lambda, so any lock it took is released before the result
            // is checked.
            InstanceGuard guard(m_address, timings);
            second.hr = guard.acquire(second.outcome, second.failure);
        });
        return second;
    }

    InstanceAddress m_address;
};

TEST_F(InstanceGuardTest, SecondStartHandsOverOnceTheRunningInstanceHasAWindow)
{
    struct Case {
        const char* name;
        int requestsWithoutWindow;
        bool handsOver;
        int requests;
    };
    // Two looks per attempt, three attempts.
    const Case cases[] = {
        { "window at once", 0, true, 1 },
        { "window on the second look", 1, true, 2 },
        { "window in the last attempt", 5, true, 6 },
        { "never a window", INT_MAX, false, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstanceGuard first(m_address, kQuick);
        // Starts as the opposite of what is expected, so the check holds only if acquire sets it.
        GuardOutcome outcome = GuardOutcome::HandedOver;
        QString failure;
        ASSERT_EQ(first.acquire(outcome, failure), S_OK) << failure.toStdString();
        ASSERT_EQ(outcome, GuardOutcome::FirstInstance);
        int requests = 0;
        first.setRaiseHandler([&] { return ++requests > c.requestsWithoutWindow; });

        const SecondStart second = StartSecond();
        EXPECT_EQ(requests, c.requests);
        if (c.handsOver) {
            EXPECT_EQ(second.hr, S_OK);
            EXPECT_EQ(second.outcome, GuardOutcome::HandedOver);
        } else {
            EXPECT_EQ(second.hr, E_FAIL);
            // The message has to name the lock file and the number of attempts.
            EXPECT_TRUE(second.failure.contains(m_address.lockPath)) << second.failure.toStdString();
            EXPECT_TRUE(second.failure.contains(QStringLiteral("3 attempts"))) << second.failure.toStdString();
        }
    }
}

TEST_F(InstanceGuardTest, RunningInstanceWithoutHandlerAnswersNoWindow)
{
    InstanceGuard first(m_address, kQuick);
    GuardOutcome outcome = GuardOutcome::HandedOver;
    QString failure;
    // No handler is set after this, so the guard has to answer on its own that there is no window.
    ASSERT_EQ(first.acquire(outcome, failure), S_OK);
    RaiseAnswer answer = RaiseAnswer::Raised;
    test::RunBesideEventLoop([&] { answer = AskToRaise(m_address.serverName, 5000); });
    EXPECT_EQ(answer, RaiseAnswer::NoWindow);
}

TEST_F(InstanceGuardTest, LockOfAProcessThatEndedIsTakenOver)
{
    // A lock file as a crashed run leaves it: the real contents, with the id of a process
    // that has ended.
    QByteArray contents;
    {
        QLockFile live(m_address.lockPath);
        ASSERT_TRUE(live.tryLock(0));
        // Read while the lock is held, since unlocking removes the file.
        contents = test::ReadFileBytes(m_address.lockPath);
        live.unlock();
    }
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    // The id must be read while the process is known; QProcess gives 0 once it has finished.
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // The first line of the lock file holds the process id. Only that line is replaced, so the
    // rest still describes this machine and program as a real lock would.
    const qsizetype firstLineEnd = contents.indexOf('\n');
    ASSERT_GT(firstLineEnd, 0);
    test::WriteFileBytes(m_address.lockPath, QByteArray::number(pid) + contents.mid(firstLineEnd));
    // The socket of that run is left behind too.
    test::WriteFileBytes(m_address.serverName, "left over");

    InstanceGuard guard(m_address, kQuick);
    GuardOutcome outcome = GuardOutcome::HandedOver;
    QString failure;
    ASSERT_EQ(guard.acquire(outcome, failure), S_OK) << failure.toStdString();
    EXPECT_EQ(outcome, GuardOutcome::FirstInstance);
    // Owning the lock is not enough: the answer shows that the guard also listens at the path
    // where the old file lay.
    guard.setRaiseHandler([] { return true; });
    RaiseAnswer answer = RaiseAnswer::NoAnswer;
    test::RunBesideEventLoop([&] { answer = AskToRaise(m_address.serverName, 5000); });
    EXPECT_EQ(answer, RaiseAnswer::Raised);
}

TEST_F(InstanceGuardTest, StartAfterTheFirstEndedIsFirstAgain)
{
    {
        InstanceGuard first(m_address, kQuick);
        GuardOutcome outcome = GuardOutcome::HandedOver;
        QString failure;
        ASSERT_EQ(first.acquire(outcome, failure), S_OK);
    }
    // The lock file must go with its guard, or the next start would find a lock although nothing
    // runs.
    EXPECT_FALSE(QFile::exists(m_address.lockPath));
    const SecondStart second = StartSecond();
    EXPECT_EQ(second.hr, S_OK);
    EXPECT_EQ(second.outcome, GuardOutcome::FirstInstance);
}

TEST_F(InstanceGuardTest, LockThatCannotBeMadeFailsAtOnce)
{
    // The folder does not exist, so trying again cannot help. With the middle value at 60000 in
    // place of 20, a guard that retried would show as a long wait.
    InstanceGuard guard({ root() + QStringLiteral("/missing/guard.lock"), m_address.serverName }, { 5, 60000, 5000 });
    GuardOutcome outcome = GuardOutcome::HandedOver;
    QString failure;
    EXPECT_EQ(guard.acquire(outcome, failure), E_FAIL);
    EXPECT_TRUE(failure.contains(QStringLiteral("/missing/guard.lock could not be made"))) << failure.toStdString();
    // A guard without the lock may not leave a socket behind.
    EXPECT_FALSE(QFile::exists(m_address.serverName));
}

TEST_F(InstanceGuardTest, DefaultAddressIsInTheRuntimeFolderAndNamesTheUser)
{
    const InstanceAddress address = DefaultInstanceAddress();
    // The user id in the name gives each user an instance of their own, even in a shared folder.
    const QString base = root() + QStringLiteral("/runtime/fendrix-expense-") + QString::number(::getuid());
    EXPECT_EQ(address.lockPath, base + QStringLiteral(".lock"));
    EXPECT_EQ(address.serverName, base + QStringLiteral(".socket"));
}

} // namespace
} // namespace fdx
