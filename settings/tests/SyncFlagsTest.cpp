#include "settings/SyncFlags.h"

#include "settings/tests/SettingsTestSupport.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QFile>

#include <sqlite3.h>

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

// The registry keeps a key's class text where no call of ours reads it back; a service that
// looks at the key sees it there.
TEST_F(SyncFlagsTest, TheSyncKeyIsMadeWithTheClassTextOfItsValues)
{
    Guid id;
    ASSERT_EQ(CreateGuid(id), S_OK);
    ASSERT_EQ(SetSyncFlag(id), S_OK);
    RegKey::CloseIdleStores();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(registryPath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT class_name FROM registry_keys WHERE name = 'Sync'", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "REG_DWORD");
    sqlite3_finalize(query);
    sqlite3_close(db);
}

} // namespace
} // namespace fdx
