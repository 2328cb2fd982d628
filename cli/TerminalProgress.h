#pragma once

#include "platform/Progress.h"

namespace fdx::cli {

// "done/total" on one line of standard error, rewritten in place; only on a terminal and only
// for work of more than 60 expenses, as the window shows it.
class TerminalProgress final : public Progress {
public:
    TerminalProgress();
    ~TerminalProgress() override;

    void advance(std::uint32_t done, std::uint32_t total) override;

private:
    bool m_terminal;
    bool m_shown = false;
};

} // namespace fdx::cli
