/*
 * Runs ExpenseProgram inside the test process, over a temporary data folder, and checks the ways a
 * start can end: a window, a handover to a running instance, or a failure with its message. Each
 * test writes the records it needs first, then calls start(), which returns a result code and
 * fills in an outcome and a failure text. Programs made from Options() share one lock and socket
 * address, so two of them in one test meet as two instances would.
 */
#include "app/ExpenseProgram.h"
#include "app/MainWindow.h"

#include "app/tests/StartupTestHelpers.h"
#include "core/ExpenseStore.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace fdx {
namespace {

class StartupProgramTest : public test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        test::EnsureTestApplication();
    }

    StartupOptions Options() const
    {
        StartupOptions options;
        // Both paths lie under the fixture's own root, so an instance running elsewhere on the
        // machine cannot take part.
        options.instance
            = { root() + QStringLiteral("/runtime/program.lock"), root() + QStringLiteral("/runtime/program.socket") };
        options.guard = { 2, 20, 5000 };
        // The splash stays at least 50 ms, which keeps the tests short. The 30000 ms wait for a
        // window is longer than the 10000 ms the first test allows for the splash to go.
        options.splash = { 50, 30000 };
        return options;
    }

    // Zero still creates the empty folder. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void WriteRecords(int count)
    {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        for (int n = 1; n <= count; ++n) {
            const ExpenseRecord record = test::MakeRecord(static_cast<std::uint32_t>(n), QStringLiteral("Vendor %1").arg(n));
            QString path;
            ASSERT_EQ(RecordPathFor(record.id, path), S_OK);
            test::WriteFileBytes(path, test::RecordBytes(record));
        }
    }
};

TEST_F(StartupProgramTest, ShowsTheWindowOverEveryLoadedExpense)
{
    // Zero must come first: the files stay in the data folder between passes, so the empty case
    // would otherwise find three records.
    for (const int records : { 0, 3 }) {
        SCOPED_TRACE(records);
        WriteRecords(records);
        // Made anew in each pass and destroyed at its end, so the next program can take the same
        // lock.
        ExpenseProgram program(Options());
        // Set to a value the start should not produce, so the check below fails if start() leaves
        // it alone.
        StartOutcome outcome = StartOutcome::Stopped;
        QString failure;
        ASSERT_EQ(program.start(outcome, failure), S_OK) << failure.toStdString();
        ASSERT_EQ(outcome, StartOutcome::WindowShown);
        ASSERT_NE(program.window(), nullptr);
        EXPECT_TRUE(program.window()->isVisible());
        EXPECT_EQ(program.window()->windowTitle(), QStringLiteral("Fendrix Expense"));
        EXPECT_EQ(program.list().count(), static_cast<std::uint32_t>(records));
        // The splash outlives the window's creation by no more than its minimum.
        EXPECT_TRUE(test::ProcessEventsUntil([&] { return !program.splash()->isVisible(); }, 10000));
    }
}

TEST_F(StartupProgramTest, SecondStartRaisesTheMinimisedWindowOfTheFirst)
{
    ExpenseProgram first(Options());
    StartOutcome outcome = StartOutcome::Stopped;
    QString failure;
    ASSERT_EQ(first.start(outcome, failure), S_OK) << failure.toStdString();
    first.window()->showMinimized();
    ASSERT_TRUE(first.window()->isMinimized());

    // E_NOTIMPL and WindowShown are both wrong answers here, so the checks fail if the second
    // start never sets them.
    HRESULT secondResult = E_NOTIMPL;
    StartOutcome secondOutcome = StartOutcome::WindowShown;
    // The second start waits for an answer that the first gives from this thread's events. Called
    // directly, it would block the very thread it is waiting for.
    test::RunBesideEventLoop([&] {
        ExpenseProgram second(Options());
        QString secondFailure;
        secondResult = second.start(secondOutcome, secondFailure);
    });
    EXPECT_EQ(secondResult, S_OK);
    EXPECT_EQ(secondOutcome, StartOutcome::HandedOver);
    EXPECT_FALSE(first.window()->isMinimized());
    EXPECT_TRUE(first.window()->isVisible());
}

TEST_F(StartupProgramTest, UnreadableRecordFileFailsTheStartWithoutAWindow)
{
    // The two good records show that one unreadable file is enough to fail the whole start.
    WriteRecords(2);
    const QString broken = dataFolder() + QStringLiteral("/{01234567-89AB-CDEF-0123-456789ABCDEF}.xp2");
    // It leads round in a circle: the folder lists it, but it cannot be read, even by root.
    ASSERT_TRUE(QFile::link(broken, broken));
    ExpenseProgram program(Options());
    StartOutcome outcome = StartOutcome::WindowShown;
    QString failure;
    EXPECT_EQ(program.start(outcome, failure), E_FAIL);
    EXPECT_EQ(failure, QStringLiteral("the record file %1 could not be read (0x80004005)").arg(broken));
    EXPECT_EQ(program.window(), nullptr);
}

TEST_F(StartupProgramTest, StopClosesTheWindow)
{
    ExpenseProgram program(Options());
    StartOutcome outcome = StartOutcome::Stopped;
    QString failure;
    ASSERT_EQ(program.start(outcome, failure), S_OK);
    program.requestStop();
    // No events are served after requestStop(), so the window must be hidden by the time it
    // returns. The window object must still exist then, as it is used here.
    EXPECT_FALSE(program.window()->isVisible());
}

} // namespace
} // namespace fdx
