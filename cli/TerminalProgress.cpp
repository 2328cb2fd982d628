/*
 * Draws a counter on standard error. Whether that is a terminal is asked once, at construction.
 */
#include "cli/TerminalProgress.h"

#include <cstdio>
#include <unistd.h>

namespace fdx::cli {

namespace {
constexpr std::uint32_t kLargeWork = 60;
}

TerminalProgress::TerminalProgress()
    : m_terminal(::isatty(STDERR_FILENO) != 0)
{
}

TerminalProgress::~TerminalProgress()
{
    // Ends the counter's line, so later output starts on a fresh one.
    if (m_shown)
        std::fputc('\n', stderr);
}

void TerminalProgress::advance(std::uint32_t done, std::uint32_t total)
{
    // 60 stays silent, 61 is drawn.
    if (!m_terminal || total <= kLargeWork)
        return;
    std::fprintf(stderr, "\r%u/%u", done, total);
    std::fflush(stderr);
    m_shown = true;
}

} // namespace fdx::cli
