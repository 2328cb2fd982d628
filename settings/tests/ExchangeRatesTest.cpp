/*
 * Checks how exchange rates are stored and looked up, with each currency pair held as a key inside
 * a key and the rate as that key's unnamed value. A lookup uses the rate stored for the pair as
 * asked, or else the reciprocal of the opposite pair.
 */
#include "settings/ExchangeRates.h"

#include "settings/tests/SettingsTestSupport.h"
#include "tests/fixtures/TempEnvironment.h"

namespace fdx {
namespace {

class ExchangeRatesTest : public test::TempEnvironment {
protected:
    // Looks without creating: the outer key is opened with false, and the inner one is tried only
    // if that worked. OpenSettingsSubkeyPair would make the missing keys and spoil the check.
    static bool PairExists(QStringView outer, QStringView inner)
    {
        RegKey outerKey, innerKey;
        return SUCCEEDED(OpenSettingsSubkey(outer, false, outerKey)) && outerKey.openSubKey(inner, innerKey) == ERROR_SUCCESS;
    }
};

TEST_F(ExchangeRatesTest, AStoredRateIsReadInBothDirections)
{
    ASSERT_EQ(SetExchangeRate(u"GBP", u"USD", u"1.5"), S_OK);
    double rate = 0;
    ASSERT_EQ(GetExchangeRate(u"GBP", u"USD", rate), S_OK);
    EXPECT_EQ(rate, 1.5);
    // This has to come before the reverse lookup, which creates the pair.
    EXPECT_FALSE(PairExists(u"USD", u"GBP"));
    ASSERT_EQ(GetExchangeRate(u"USD", u"GBP", rate), S_OK);
    EXPECT_DOUBLE_EQ(rate, 1 / 1.5);
    EXPECT_TRUE(PairExists(u"USD", u"GBP")) << "the lookup leaves the empty key behind";
}

TEST_F(ExchangeRatesTest, RatesAreStoredAsEightByteDoubles)
{
    ASSERT_EQ(SetExchangeRate(u"EUR", u"USD", u"0.667"), S_OK);
    RegKey key;
    ASSERT_EQ(OpenSettingsSubkeyPair(u"EUR", u"USD", key), S_OK);
    double stored = 0;
    RegType type = REG_NONE;
    std::uint32_t size = 8;
    ASSERT_EQ(key.queryValue(u"", &type, &stored, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(stored, 0.667);
}

TEST_F(ExchangeRatesTest, MissingWrongAndZeroRatesAreNoRate)
{
    double rate = 7;
    EXPECT_EQ(GetExchangeRate(u"USD", u"JPY", rate), E_FAIL);
    EXPECT_EQ(SetExchangeRate(u"USD", u"JPY", u"abc"), E_FAIL);
    EXPECT_EQ(SetExchangeRate(u"USD", u"JPY", u""), E_FAIL);
    EXPECT_EQ(GetExchangeRate(u"USD", u"JPY", rate), E_FAIL);

    RegKey key;
    // Plants a four-byte number where an eight-byte binary rate belongs; the lookup must refuse it
    // rather than convert it to 2.
    ASSERT_EQ(OpenSettingsSubkeyPair(u"CHF", u"USD", key), S_OK);
    const std::uint32_t number = 2;
    ASSERT_EQ(key.setValue(u"", REG_DWORD, &number, 4), ERROR_SUCCESS);
    EXPECT_EQ(GetExchangeRate(u"CHF", u"USD", rate), E_FAIL);

    ASSERT_EQ(SetExchangeRate(u"CAD", u"USD", u"0"), S_OK);
    ASSERT_EQ(GetExchangeRate(u"CAD", u"USD", rate), S_OK);
    EXPECT_EQ(rate, 0.0);
    EXPECT_EQ(GetExchangeRate(u"USD", u"CAD", rate), E_FAIL) << "zero has no reciprocal";
    EXPECT_EQ(rate, 0.0);
}

} // namespace
} // namespace fdx
