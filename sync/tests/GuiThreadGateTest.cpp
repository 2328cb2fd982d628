/*
 * Checks how a call made with CallOnGuiThread crosses from a worker thread to the GUI thread. Each
 * test opens the gate on the fixture's receiver and TearDown shuts it again, because the gate is
 * reached through free functions and is not owned by the fixture. Where a call has to be carried
 * out for a worker, the test thread plays the GUI thread and pumps events while a std::thread
 * blocks in the call. The shutting test leaves that pumping out until the worker has been joined.
 */
#include "sync/GuiThreadGate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace fdx {
namespace {

class GuiThreadGateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            // QCoreApplication keeps referring to argc and argv for its whole life, so they are
            // static and not locals of this function.
            static int argc = 1;
            static char name[] = "fdx_sync_tests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
    }

    void TearDown() override { ShutGuiThreadGate(); }

    // Runs the GUI thread's events until `done`, for at most five seconds.
    static bool RunEventsUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    QObject receiver;
};

TEST_F(GuiThreadGateTest, ACallFromAnotherThreadRunsOnTheGuiThreadAndReturnsItsResult)
{
    OpenGuiThreadGate(&receiver, nullptr);
    std::atomic<bool> returned = false;
    // Starts as S_OK so that only the lambda's 7, handed back through the gate, can satisfy the
    // check below.
    HRESULT result = S_OK;
    QThread* ranOn = nullptr;
    std::thread service([&] {
        result = CallOnGuiThread([&] {
            ranOn = QThread::currentThread();
            return static_cast<HRESULT>(7);
        });
        returned = true;
    });
    EXPECT_TRUE(RunEventsUntil([&] { return returned.load(); }));
    // Joining first makes the worker's plain writes to result and ranOn visible to the checks.
    service.join();
    EXPECT_EQ(result, 7);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST_F(GuiThreadGateTest, ACallOnTheGuiThreadRunsAtOnce)
{
    OpenGuiThreadGate(&receiver, nullptr);
    bool ran = false;
    EXPECT_EQ(CallOnGuiThread([&] {
        ran = true;
        return S_OK;
    }),
        S_OK);
    EXPECT_TRUE(ran);
}

TEST_F(GuiThreadGateTest, ShuttingLetsAWaitingCallGoWithoutRunningItAndFailsLaterOnes)
{
    OpenGuiThreadGate(&receiver, nullptr);
    std::atomic<bool> ran = false;
    std::atomic<bool> returned = false;
    HRESULT result = S_OK;
    std::thread service([&] {
        result = CallOnGuiThread([&] {
            ran = true;
            return S_OK;
        });
        returned = true;
    });
    // The program is closing and its GUI thread runs no more events; the call has been queued
    // by now, and one that comes after the shutting fails at once all the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ShutGuiThreadGate();
    service.join();
    // Gives a call left in the event queue its chance to run; ran staying false shows that it was
    // dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(result, E_FAIL);
    EXPECT_FALSE(ran);
    EXPECT_EQ(CallOnGuiThread([] { return S_OK; }), E_FAIL);
}

TEST_F(GuiThreadGateTest, ACallWaitsWhileTheWindowSaysSo)
{
    bool busy = true;
    OpenGuiThreadGate(&receiver, [&] { return busy; });
    std::atomic<bool> returned = false;
    std::thread service([&] {
        (void)CallOnGuiThread([] { return S_OK; });
        returned = true;
    });
    QElapsedTimer timer;
    timer.start();
    // Pumps for five retry periods, so a gate that asked the predicate only once and then ran the
    // call would be caught.
    while (timer.elapsed() < 5 * kGateRetryMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(returned) << "the user's question is still up";
    busy = false;
    EXPECT_TRUE(RunEventsUntil([&] { return returned.load(); }));
    service.join();
}

} // namespace
} // namespace fdx
