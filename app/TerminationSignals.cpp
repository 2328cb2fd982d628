/*
 * Turns SIGTERM and SIGINT into a Qt signal: the handler writes a byte to a socket pair, the
 * notifier sees it in the event loop, and drain() emits terminationRequested outside the handler,
 * where ordinary code may run.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace fdx {

namespace {

constexpr int kSignals[] = { SIGTERM, SIGINT };
// Shared by the whole process because a handler takes no object; -1 means no instance holds the
// pair.
int g_pair[2] = { -1, -1 };
struct sigaction g_previous[std::size(kSignals)];

void OnSignal(int)
{
    // The handler can interrupt code about to read errno, which write() may change.
    const int saved = errno;
    const char byte = 1;
    // The write end does not block: when bytes are still waiting, one more changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pair[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
}

TerminationSignals::~TerminationSignals()
{
    if (!m_installed)
        return;
    // Handlers go back first, so none can write to a closed descriptor.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

HRESULT TerminationSignals::install()
{
    if (m_installed || g_pair[0] >= 0)
        return E_FAIL;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pair) != 0)
        return HResultFromErrno(errno);
    m_notifier = new QSocketNotifier(g_pair[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Set before the loop so that the destructor also undoes a partial installation.
    m_installed = true;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0)
            return HResultFromErrno(errno);
    }
    return S_OK;
}

void TerminationSignals::drain()
{
    char bytes[16];
    // Reads until the non-blocking socket is empty; three waiting signals thus give one emission.
    while (::read(g_pair[0], bytes, sizeof bytes) > 0) { }
    emit terminationRequested();
}

} // namespace fdx
