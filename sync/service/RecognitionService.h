#pragma once

#include "platform/Guid.h"
#include "sync/FdxService.h"

#include <map>
#include <string>

namespace fdx {

// The service's work: every two seconds the flagged expenses, one receipt at a time, each
// result applied through the program and its flag deleted.
class RecognitionService {
public:
    explicit RecognitionService(const FdxSyncContext& context)
        : m_context(context)
    {
    }

    // Wakes every two seconds until the process ends.
    [[noreturn]] void run();

    // One look at the flags and every pending expense handled.
    void poll();

private:
    FdxExpenseRecord copyOf(const FdxExpenseRecord& live) const;
    void handle(const Guid& id);
    [[nodiscard]] bool apply(const Guid& id, const std::string& result);

    const FdxSyncContext& m_context;
    // Results the program could not apply yet (a record file that could not be written),
    // by registry form of the id: offered again on the next round without reading again.
    std::map<std::string, std::string> m_unapplied;
};

} // namespace fdx
