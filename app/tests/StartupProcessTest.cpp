// Runs the real fendrix-expense binary on the offscreen platform in a temporary home.
#include "app/InstanceGuard.h"

#include "app/tests/StartupTestHelpers.h"
#include "core/ExpenseList.h"
#include "settings/SettingsStore.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace fdx {
namespace {

// Starts real processes and owns them until the end of the test, so that an early return from a
// failed ASSERT leaves none running.
class StartupProcessTest : public test::TempEnvironment {
protected:
    void SetUp() override
    {
        // The temporary environment comes first, because Start() hands a copy of the current
        // variables to each child.
        TempEnvironment::SetUp();
        test::EnsureTestApplication();
    }

    void TearDown() override
    {
        // Children are ended before the temporary environment is taken down, since they may still
        // be using its files.
        for (const auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
        TempEnvironment::TearDown();
    }

    // The reference stays valid when later calls grow the vector, because the vector holds
    // pointers and the QProcess objects do not move.
    QProcess& Start()
    {
        auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(FDX_EXPENSE_BINARY), {});
        // ASSERT_TRUE needs a function returning void, so a failed start is only recorded here and
        // the caller carries on.
        EXPECT_TRUE(process->waitForStarted());
        return *process;
    }

    // The running instance answers "raised" once its window exists.
    static bool WaitForWindow()
    {
        const QString server = DefaultInstanceAddress().serverName;
        // Any answer other than Raised, such as one from a program still loading, leads to another
        // request until the default time limit of ProcessEventsUntil runs out.
        return test::ProcessEventsUntil([&] { return AskToRaise(server, 1000) == RaiseAnswer::Raised; });
    }

    // Waits while this thread keeps serving events, for tests that hold the lock themselves.
    static bool WaitForEnd(QProcess& process, int timeoutMs = 30000)
    {
        // QProcess::waitForFinished would block this thread, and a guard held by the test could
        // then not answer the child.
        return test::ProcessEventsUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    }

    static QStringList ProgramLines(QProcess& process)
    {
        QStringList lines;
        // Reading empties the buffer, so a second call returns only what was written since. Lines
        // without the program's prefix, such as messages from Qt, are left out.
        for (const QString& line : QString::fromLocal8Bit(process.readAllStandardError()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("fendrix-expense: ")))
                lines.append(line);
        }
        return lines;
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(StartupProcessTest, SecondStartHandsOverAndTheFirstEndsNormallyOnTermination)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    // A criterion no sort command can set: only the window's closing work replaces it.
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, 7), 0);
    QProcess& first = Start();
    ASSERT_TRUE(WaitForWindow());

    QProcess& second = Start();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(ProgramLines(second), QStringList());
    // Handing over must not end the instance that received the request.
    EXPECT_EQ(first.state(), QProcess::Running);

    for (const int signal : { SIGTERM, SIGINT }) {
        SCOPED_TRACE(signal);
        // SIGTERM goes to the instance already running. Only the SIGINT pass starts a new one, by
        // which time the first has ended and its lock file is gone.
        QProcess& running = signal == SIGTERM ? first : Start();
        // The signal is sent only once the window exists, as the sort setting checked below is
        // written by the window's closing work.
        ASSERT_TRUE(WaitForWindow());
        ::kill(static_cast<pid_t>(running.processId()), signal);
        ASSERT_TRUE(running.waitForFinished(20000));
        // A process ended by a signal's default action reports CrashExit. NormalExit with code 0
        // therefore shows that the program handled the signal and shut itself down.
        EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(running.exitCode(), 0);
        EXPECT_EQ(ProgramLines(running), QStringList());
        EXPECT_FALSE(QFile::exists(DefaultInstanceAddress().lockPath));
        std::uint32_t sort = 0;
        // Read by the test's own process, so the value must have reached the settings storage
        // before the child ended.
        ASSERT_GE(ReadNumber(SettingId::SortCriteriaDefault, sort), 0);
        EXPECT_EQ(sort, kSortByDate);
    }
}

TEST_F(StartupProcessTest, UnreadableRecordFileEndsTheStartWithStatusOneAndItsName)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QString broken = dataFolder() + QStringLiteral("/{01234567-89AB-CDEF-0123-456789ABCDEF}.xp2");
    // The link points at itself, so the folder lists the name but opening it fails whatever the
    // permissions are.
    ASSERT_TRUE(QFile::link(broken, broken));
    QProcess& process = Start();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    // The number is E_FAIL in hexadecimal. Comparing the whole list also proves that the program
    // wrote no other line of its own.
    EXPECT_EQ(ProgramLines(process),
        QStringList(QStringLiteral("fendrix-expense: the record file %1 could not be read (0x80004005)").arg(broken)));
    // A failed start must give up the lock too, or its file would be left for the next start to
    // deal with.
    EXPECT_FALSE(QFile::exists(DefaultInstanceAddress().lockPath));
}

TEST_F(StartupProcessTest, SecondStartGivesUpWhenTheRunningInstanceNeverShowsAWindow)
{
    // This test holds the lock and answers every request: no window yet.
    InstanceGuard running;
    GuardOutcome outcome = GuardOutcome::HandedOver;
    QString failure;
    ASSERT_EQ(running.acquire(outcome, failure), S_OK);
    int requests = 0;
    // Returning false tells the asking process that there is no window to raise, which keeps it
    // trying.
    running.setRaiseHandler([&] {
        ++requests;
        return false;
    });

    QProcess& second = Start();
    // The handler above runs from this thread's events, so they must be served while the child
    // waits for its answers.
    ASSERT_TRUE(WaitForEnd(second));
    EXPECT_EQ(second.exitCode(), 1);
    // Ten requests against the five attempts named in the message make two requests for each
    // attempt on average.
    EXPECT_EQ(requests, 10);
    EXPECT_EQ(ProgramLines(second),
        QStringList(QStringLiteral("fendrix-expense: another instance holds %1 but showed no window in 5 attempts")
                        .arg(running.address().lockPath)));
}

} // namespace
} // namespace fdx
