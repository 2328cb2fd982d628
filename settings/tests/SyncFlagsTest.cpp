#include "settings/SyncFlags.h"

#include "settings/tests/SettingsTestSupport.h"
#include "tests/fixtures/TempEnvironment.h"

namespace fdx {
namespace {

class SyncFlagsTest : public test::TempEnvironment { };

TEST_F(SyncFlagsTest, AFlagIsAValueNamedAfterTheExpense)
{
    Guid id;
    ASSERT_EQ(CreateGuid(id), S_OK);
    ASSERT_EQ(SetSyncFlag(id), S_OK);
    const auto stored = test::Stored(GuidToRegistryForm(id), u"Sync");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bytes, test::NumberBytes(0));
    EXPECT_EQ(ClearSyncFlag(id), S_OK);
    EXPECT_FALSE(test::Stored(GuidToRegistryForm(id), u"Sync").has_value());
    EXPECT_EQ(ClearSyncFlag(id), E_FAIL);
}

} // namespace
} // namespace fdx
