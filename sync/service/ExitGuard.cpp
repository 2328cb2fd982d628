#include "sync/service/ExitGuard.h"

#include <atomic>
#include <cstdlib>

#include <unistd.h>

namespace fdx {

namespace {

// Plain atomics: nothing here has a destructor that exit() could run under the thread.
std::atomic<bool> g_armed { false };
std::atomic<bool> g_exiting { false };
std::atomic<bool> g_working { false };

// Guarded work is short (a settings read, a record file read); an exit waits for it at most
// this long, so that a thread stuck elsewhere never holds the program open.
constexpr int kMostWaitMilliseconds = 2000;

void HoldExitForWork()
{
    g_exiting = true;
    for (int waited = 0; g_working && waited < kMostWaitMilliseconds; ++waited)
        usleep(1000);
}

[[noreturn]] void SleepForGood()
{
    for (;;)
        pause();
}

} // namespace

void ArmExitGuard()
{
    if (!g_armed.exchange(true) && std::atexit(HoldExitForWork) != 0)
        g_armed = false;
}

ExitGuardedWork::ExitGuardedWork()
{
    g_working = true;
    if (g_exiting) {
        g_working = false;
        SleepForGood();
    }
}

ExitGuardedWork::~ExitGuardedWork()
{
    g_working = false;
}

} // namespace fdx
