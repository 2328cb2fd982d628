/*
 * Checks which service libraries LoadSyncService accepts and how StartSyncLoop runs the loop it
 * returns. The parameterised test points the loader at one variant folder per case, while the last
 * test watches a started loop through counters that live in the loaded library itself.
 */
#include "sync/SyncServiceLoader.h"

#include "sync/SyncContext.h"
#include "sync/tests/TestServiceLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

namespace fdx {
namespace {

constexpr ProgramVersion kProgramVersion { FDX_VERSION_MAJOR, FDX_VERSION_MINOR, FDX_VERSION_PATCH, FDX_VERSION_TWEAK };

struct LoadCase {
    const char* variant;
    bool used;
};

const LoadCase kLoadCases[] = {
    { "equal", true },
    { "revision", false },
    { "unversioned", false },
    { "signature", false },
    { "noloop", false },
};

// Cases are named by their name alone in the test list.
void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.variant;
}

class SyncServiceLoaderTest : public ::testing::TestWithParam<LoadCase> { };

TEST_P(SyncServiceLoaderTest, UsesOnlyAServiceOfTheProgramsVersionWithItsLoop)
{
    const LoadCase& c = GetParam();
    const FdxSyncLoop loop = LoadSyncService(kProgramVersion, { test::TestServiceFolder(c.variant) });
    EXPECT_EQ(loop != nullptr, c.used);
    // Even a library that is not used stays loaded.
    const QByteArray path = (test::TestServiceFolder(c.variant) + QStringLiteral("/FDXService.DLL")).toLocal8Bit();
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this call
    // cannot make its own check pass. The handle adds a reference, which dlclose gives back.
    void* loaded = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr);
    if (loaded != nullptr)
        dlclose(loaded);
    if (c.used) {
        EXPECT_TRUE(SyncServiceAvailable());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, SyncServiceLoaderTest, ::testing::ValuesIn(kLoadCases),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.variant); });

TEST(SyncServiceLoader, TheFirstFolderHoldingTheServiceIsTheOneUsed)
{
    // The folder without a service is passed over, but the mismatched one ends the search: the
    // matching third folder must not rescue the result.
    const QStringList folders { test::TestServiceFolder("nothing-here"), test::TestServiceFolder("revision"),
        test::TestServiceFolder("equal") };
    EXPECT_EQ(LoadSyncService(kProgramVersion, folders), nullptr) << "a service of another version comes first";
    EXPECT_NE(
        LoadSyncService(kProgramVersion, { test::TestServiceFolder("nothing-here"), test::TestServiceFolder("equal") }), nullptr);
}

TEST(SyncServiceLoader, WithoutAServiceAnywhereThereIsNone)
{
    EXPECT_EQ(LoadSyncService(kProgramVersion, { test::TestServiceFolder("nothing-here") }), nullptr);
}

TEST(SyncServiceLoader, TheLoopRunsOnAThreadOfItsOwnWithTheContext)
{
    // Its destructor stops the loop however the test is left, a failed ASSERT included.
    test::TestServiceControls service("equal");
    ASSERT_TRUE(service.complete());
    const FdxSyncLoop loop = LoadSyncService(kProgramVersion, { test::TestServiceFolder("equal") });
    ASSERT_NE(loop, nullptr);
    FdxSyncContext* context = BuildSyncContext({});
    // Loops started earlier in this process are counted too, so only the difference matters.
    const int before = service.loopsStarted();
    ASSERT_EQ(StartSyncLoop(loop, context), S_OK);
    // The new thread may not have run yet, so this polls for up to 500 x 10 ms = 5 s. The service
    // sets count and context under one lock.
    for (int i = 0; i < 500 && service.loopsStarted() == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(service.loopsStarted(), before + 1);
    EXPECT_EQ(service.context(), context);
    EXPECT_EQ(context->syncLock, SyncLock());
    EXPECT_EQ(context->reserved, 0u);
    EXPECT_NE(context->applyRecognitionResult, nullptr);
}

} // namespace
} // namespace fdx
