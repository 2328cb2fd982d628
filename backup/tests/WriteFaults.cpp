#include "backup/tests/WriteFaults.h"

#include <atomic>
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace fdx::test {

namespace {

std::atomic<bool> g_armed { false };
std::atomic<bool> g_faulted { false };
std::atomic<std::uint32_t> g_left { 0 };
std::atomic<WriteFaults::Kind> g_kind { WriteFaults::kFullDisk };

bool FaultNow()
{
    if (!g_armed)
        return false;
    if (g_faulted)
        return g_kind == WriteFaults::kFullDisk;
    if (--g_left > 0)
        return false;
    g_faulted = true;
    return true;
}

} // namespace

void WriteFaults::arm(std::uint32_t n, Kind kind)
{
    g_kind = kind;
    g_faulted = false;
    g_left = n;
    g_armed = n > 0;
}

bool WriteFaults::disarm()
{
    g_armed = false;
    return g_faulted.exchange(false);
}

} // namespace fdx::test

// These take the place of the C library's functions for every caller in the test program;
// unarmed, they are the plain system calls.
extern "C" ssize_t write(int fd, const void* data, size_t length)
{
    if (fdx::test::FaultNow()) {
        errno = ENOSPC;
        return -1;
    }
    return ::syscall(SYS_write, fd, data, length);
}

extern "C" int fsync(int fd)
{
    if (fdx::test::FaultNow()) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
