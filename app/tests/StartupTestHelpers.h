#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <atomic>
#include <thread>

namespace fdx::test {

// Runs the GUI thread's events until `done` holds or the time is up; true when it holds.
template <typename Condition>
bool ProcessEventsUntil(Condition done, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs a blocking call on a thread of its own, as another process would, while this thread
// keeps serving events (a running instance's answers among them).
template <typename Work>
void RunBesideEventLoop(Work work)
{
    std::atomic<bool> finished { false };
    std::thread thread([&] {
        work();
        finished = true;
    });
    ProcessEventsUntil([&] { return finished.load(); }, 60000);
    thread.join();
}

} // namespace fdx::test
