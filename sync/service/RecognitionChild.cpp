#include "sync/service/RecognitionChild.h"

#include "sync/service/ReceiptReader.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fdx {

namespace {

// A reading takes a second or so of the processor, three passes over a hard picture a few.
// The service reads at the lowest priority, so on a busy machine that second may take minutes
// of the clock: a child is judged by the processor time it gets, not by the clock. One whose
// time stands still this long is stuck (a fork can copy a lock another thread of the program
// held at that moment); one that has used this much is lost in a picture.
constexpr std::chrono::seconds kStuckAfter { 30 };
constexpr std::chrono::seconds kMostProcessorTime { 120 };

// The processor time the child has used so far, user and system, in clock ticks; -1 when
// it cannot be read.
long long ProcessorTicks(pid_t child)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(child));
    FILE* stat = std::fopen(path, "re");
    if (!stat)
        return -1;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    // The name in parentheses may hold blanks; the fields after it start with the state.
    const char* rest = read ? std::strrchr(line, ')') : nullptr;
    unsigned long long user = 0;
    unsigned long long system = 0;
    if (!rest || std::sscanf(rest + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return -1;
    return static_cast<long long>(user + system);
}

// The fields on three lines: vendor; month, day and year; total.
std::string Serialised(const ReceiptFields& fields)
{
    std::string vendor = fields.vendor;
    std::erase(vendor, '\n');
    return vendor + '\n' + std::to_string(fields.month) + ' ' + std::to_string(fields.day) + ' ' + std::to_string(fields.year)
        + '\n' + fields.total + '\n';
}

bool Deserialised(const std::string& text, ReceiptFields& fields)
{
    std::istringstream stream(text);
    std::string dateLine;
    if (!std::getline(stream, fields.vendor) || !std::getline(stream, dateLine) || !std::getline(stream, fields.total))
        return false;
    std::istringstream date(dateLine);
    return static_cast<bool>(date >> fields.month >> fields.day >> fields.year);
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Everything the child writes, until it closes its end; false when the child is stuck or
// has used more processor time than any reading does. It is then given up, and the expense
// gets its current values.
bool ReadUntilClosed(int input, pid_t child, std::string& text)
{
    const long long ticksPerSecond = sysconf(_SC_CLK_TCK);
    long long ticks = ProcessorTicks(child);
    auto lastProgress = std::chrono::steady_clock::now();
    char buffer[512];
    for (;;) {
        pollfd waiting { input, POLLIN, 0 };
        const int ready = poll(&waiting, 1, 1000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        if (ready == 0) {
            const long long now = ProcessorTicks(child);
            if (now > ticks) {
                ticks = now;
                lastProgress = std::chrono::steady_clock::now();
            }
            if (std::chrono::steady_clock::now() - lastProgress > kStuckAfter
                || (ticksPerSecond > 0 && ticks > kMostProcessorTime.count() * ticksPerSecond))
                return false;
            continue;
        }
        const ssize_t n = read(input, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

[[noreturn]] void RunChild(int output, pid_t parent, const std::uint8_t* bytes, std::size_t length)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    ReceiptReader reader;
    ReceiptFields fields;
    const HRESULT hr = reader.read(bytes, length, fields);
    // A picture that is no picture, or holds no text, still gives a result: no fields.
    const bool sent = (SUCCEEDED(hr) || hr == E_NOT_A_PICTURE) && WriteAll(output, Serialised(fields));
    // No destructors, no atexit handlers: they belong to the program's process.
    _exit(sent ? 0 : 1);
}

} // namespace

HRESULT RecogniseInChildProcess(const std::uint8_t* bytes, std::size_t length, ReceiptFields& fields)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return HResultFromErrno(errno);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return HResultFromErrno(error);
    }
    if (child == 0) {
        close(pipeEnds[0]);
        RunChild(pipeEnds[1], parent, bytes, length);
    }
    close(pipeEnds[1]);
    std::string text;
    const bool finished = ReadUntilClosed(pipeEnds[0], child, text);
    close(pipeEnds[0]);
    if (!finished)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return E_FAIL;
    fields = {};
    return Deserialised(text, fields) ? S_OK : E_FAIL;
}

} // namespace fdx
