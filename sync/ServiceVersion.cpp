/*
 * Looks up the version block by symbol in a loaded library and compares it; a missing symbol or
 * wrong signature counts as no match.
 */
#include "sync/ServiceVersion.h"

#include "sync/FdxService.h"

#include <dlfcn.h>

namespace fdx {

bool ServiceVersionMatches(void* library, const ProgramVersion& version)
{
    const auto* info = static_cast<const FdxVersionInfo*>(dlsym(library, "VS_VERSION_INFO"));
    if (info == nullptr || info->signature != FDX_VERSION_SIGNATURE)
        return false;
    return ProgramVersion { info->major, info->minor, info->build, info->revision } == version;
}

} // namespace fdx
