#include "sync/FdxService.h"
#include "sync/service/RecognitionService.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Recognition takes a core for a second or so; the user's own work comes first.
constexpr int kServiceNiceness = 19;

} // namespace

extern "C" FDX_SERVICE_EXPORT void* SyncLoop(void* argument)
{
    if (!argument)
        return nullptr;
    // On Linux a thread's niceness is its own (and passes to the child that reads); a
    // service that could not lower it still works, only less politely.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kServiceNiceness);
    fdx::RecognitionService service(*static_cast<const FdxSyncContext*>(argument));
    service.run();
}
