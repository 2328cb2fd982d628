/*
 * Checks the user's lists of categories and types, where an entry is a value named by its text and
 * holding a sequence number. Reading sorts by that number, highest first, and creates the default
 * entries when the list does not exist yet. Adding gives a new text the next higher number.
 */
#include "settings/ValueLists.h"

#include "settings/tests/SettingsTestSupport.h"
#include "tests/fixtures/TempEnvironment.h"

namespace fdx {
namespace {

class ValueListsTest : public test::TempEnvironment { };

TEST_F(ValueListsTest, DefaultsAreCreatedAndPresentedNewestFirst)
{
    QStringList categories;
    ASSERT_EQ(ReadCategories(categories), S_OK);
    EXPECT_EQ(categories, (QStringList { "Meals", "Transportation", "Hotels", "Incidentals" }));
    // The numbers run against the displayed order: Meals holds 4 and comes first, Incidentals
    // holds 1 and comes last.
    const struct {
        const char16_t* name;
        std::uint32_t sequence;
    } numbers[] = { { u"Incidentals", 1 }, { u"Hotels", 2 }, { u"Transportation", 3 }, { u"Meals", 4 } };
    for (const auto& n : numbers) {
        const auto stored = test::Stored(n.name, kCategoriesList);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->type, REG_DWORD);
        EXPECT_EQ(stored->bytes, test::NumberBytes(n.sequence));
    }
    QStringList types;
    ASSERT_EQ(ReadTypes(types), S_OK);
    EXPECT_EQ(types, (QStringList { "Personal", "Business" }));
}

TEST_F(ValueListsTest, AddingKeepsTextsUniqueAndPutsNewOnesFirst)
{
    QStringList entries;
    ASSERT_EQ(ReadCategories(entries), S_OK);
    // A text already present keeps its number and place, also when it differs in case. An empty
    // text is accepted but adds nothing.
    ASSERT_EQ(AddListValue(kCategoriesList, u"Hotels"), S_OK);
    ASSERT_EQ(AddListValue(kCategoriesList, u"hotels"), S_OK);
    ASSERT_EQ(AddListValue(kCategoriesList, u""), S_OK);
    ASSERT_EQ(ReadCategories(entries), S_OK);
    EXPECT_EQ(entries, (QStringList { "Meals", "Transportation", "Hotels", "Incidentals" }));

    ASSERT_EQ(AddListValue(kCategoriesList, u"Taxi"), S_OK);
    // The four defaults use 1 to 4, so the new entry gets 5 and moves to the front.
    EXPECT_EQ(test::Stored(u"Taxi", kCategoriesList)->bytes, test::NumberBytes(5));
    ASSERT_EQ(ReadCategories(entries), S_OK);
    EXPECT_EQ(entries.value(0), QStringLiteral("Taxi"));
}

TEST_F(ValueListsTest, AClearedListStaysEmpty)
{
    QStringList entries;
    ASSERT_EQ(ReadCategories(entries), S_OK);
    // Clearing leaves the list's key in place without entries. That is how the next read tells a
    // cleared list from one never made, and why the defaults do not return.
    ASSERT_EQ(ClearValueList(kCategoriesList), S_OK);
    ASSERT_EQ(ReadCategories(entries), S_OK);
    EXPECT_TRUE(entries.isEmpty());
    ASSERT_EQ(ClearValueList(kTypesList), S_OK) << "a list that was never made clears too";
    ASSERT_EQ(ReadTypes(entries), S_OK);
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(ClearValueList(u""), S_OK);
}

TEST_F(ValueListsTest, OnlyNamedNumbersCountAsEntries)
{
    // Clearing first creates an empty list, so the open below succeeds without creation and no
    // default entries mix with the planted ones.
    ASSERT_EQ(ClearValueList(kTypesList), S_OK);
    RegKey key;
    ASSERT_EQ(OpenSettingsSubkey(kTypesList, false, key), S_OK);
    const std::uint32_t seven = 7;
    // These three values must not appear as entries: one is text, one has no name and one has a
    // name of 220 characters. Travel is the one valid entry planted here.
    ASSERT_EQ(key.setValue(u"Text", REG_SZ, u"x", 4), ERROR_SUCCESS);
    ASSERT_EQ(key.setValue(u"", REG_DWORD, &seven, 4), ERROR_SUCCESS);
    ASSERT_EQ(key.setValue(QString(220, QLatin1Char('n')), REG_DWORD, &seven, 4), ERROR_SUCCESS);
    ASSERT_EQ(key.setValue(u"Travel", REG_DWORD, &seven, 4), ERROR_SUCCESS);
    ASSERT_EQ(AddListValue(kTypesList, u"Client"), S_OK);
    QStringList entries;
    ASSERT_EQ(ReadTypes(entries), S_OK);
    EXPECT_EQ(entries, (QStringList { "Client", "Travel" }));
    // The highest number in the list is 7, so the added entry gets 8.
    EXPECT_EQ(test::Stored(u"Client", kTypesList)->bytes, test::NumberBytes(8));
}

} // namespace
} // namespace fdx
