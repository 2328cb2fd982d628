#pragma once

#include "sync/FdxService.h"

#include <QString>

#include <dlfcn.h>

namespace fdx::test {

// The folder of one variant of the test service, as the loader is pointed at it.
inline QString TestServiceFolder(const char* variant)
{
    return QStringLiteral(FDX_TEST_SERVICES "/") + QLatin1String(variant);
}

// The controls a test service exports, found in the copy the loader loaded (or loads now: the
// same file is one library however often it is opened).
struct TestServiceControls {
    explicit TestServiceControls(const char* variant)
    {
        const QByteArray path = (TestServiceFolder(variant) + QStringLiteral("/FDXService.DLL")).toLocal8Bit();
        library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return;
        send = reinterpret_cast<decltype(send)>(dlsym(library, "TestServiceSend"));
        results = reinterpret_cast<decltype(results)>(dlsym(library, "TestServiceResults"));
        loopsStarted = reinterpret_cast<decltype(loopsStarted)>(dlsym(library, "TestServiceLoopsStarted"));
        context = reinterpret_cast<decltype(context)>(dlsym(library, "TestServiceContext"));
        stop = reinterpret_cast<decltype(stop)>(dlsym(library, "TestServiceStop"));
    }
    ~TestServiceControls()
    {
        if (stop != nullptr)
            stop();
    }
    TestServiceControls(const TestServiceControls&) = delete;
    TestServiceControls& operator=(const TestServiceControls&) = delete;

    bool complete() const { return send && results && loopsStarted && context && stop; }

    // The last result the service received, once there are `count` of them.
    FdxResult result(int index) const
    {
        FdxResult all[16] = {};
        const int count = results(all, 16);
        return index < count ? all[index] : FDX_S_OK;
    }

    void* library = nullptr;
    void (*send)(const FdxExpenseId*, const char*) = nullptr;
    int (*results)(FdxResult*, int) = nullptr;
    int (*loopsStarted)() = nullptr;
    const FdxSyncContext* (*context)() = nullptr;
    void (*stop)() = nullptr;
};

} // namespace fdx::test
