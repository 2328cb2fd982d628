#pragma once

#include "platform/Progress.h"

#include <cstdint>

namespace fdx {

// Counts the steps of one export (a table row, a detail page) for an optional Progress.
class ReportProgress {
public:
    ReportProgress(Progress* progress, std::uint32_t total)
        : m_progress(progress)
        , m_total(total)
    {
    }

    void step()
    {
        ++m_done;
        if (m_progress)
            m_progress->advance(m_done, m_total);
    }

private:
    Progress* m_progress;
    std::uint32_t m_total;
    std::uint32_t m_done = 0;
};

} // namespace fdx
