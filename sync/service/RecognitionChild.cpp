#include "sync/service/RecognitionChild.h"

#include "sync/service/ReceiptReader.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fdx {

namespace {

// A reading takes a second or so; three passes over a hard picture a few.
constexpr std::chrono::seconds kMostReadingTime { 60 };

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

// Everything the child writes, until it closes its end; false when that takes longer than
// any reading does. A child can hang where a fork copied a lock another thread of the
// program held at that moment; it is then given up, and the expense gets its current values.
bool ReadUntilClosed(int input, std::string& text)
{
    const auto deadline = std::chrono::steady_clock::now() + kMostReadingTime;
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd waiting { input, POLLIN, 0 };
        const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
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
    const bool finished = ReadUntilClosed(pipeEnds[0], text);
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
