#include "sync/FdxService.h"

// The program loads the service only when these four numbers equal its own; both come from
// the one project version.
extern "C" FDX_SERVICE_EXPORT const FdxVersionInfo VS_VERSION_INFO = {
    FDX_VERSION_SIGNATURE,
    FDX_VERSION_MAJOR,
    FDX_VERSION_MINOR,
    FDX_VERSION_PATCH,
    FDX_VERSION_TWEAK,
};
