/*
 * Tests the page that shows one exchange rate in both directions, between the home currency USD
 * and a chosen foreign currency. Typing into one edit fills the other with the reciprocal and
 * updates two sentences, and a typed pair is stored when the sheet closes or another currency is
 * chosen. The tests seed rates through StoreRate, work the page through its widgets and read the
 * result back with Rate or Stored. The difference between those two matters: a rate can be
 * readable in a direction that was never stored.
 */
#include "settings/gui/tests/MainSheetTest.h"

#include "settings/ExchangeRates.h"
#include "settings/Money.h"
#include "settings/SettingsStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace fdx {
namespace {

class ExchangeRatePageTest : public test::MainSheetTest {
protected:
    QLineEdit* foreignPerHome() const { return find<QLineEdit>("foreignPerHomeEdit"); }
    QLineEdit* homePerForeign() const { return find<QLineEdit>("homePerForeignEdit"); }
    QString homeSentence() const { return find<QLabel>("homeSentenceLabel")->text(); }
    QString foreignSentence() const { return find<QLabel>("foreignSentenceLabel")->text(); }

    // The assertion returns from this helper alone, so after a failed write the calling test
    // carries on with the failure recorded.
    static void StoreRate(QStringView a, QStringView b, const char* text)
    {
        ASSERT_TRUE(SUCCEEDED(SetExchangeRate(a, b, QString::fromLatin1(text))));
    }

    // Uses EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. A failed read is therefore recorded as a test failure and the caller still
    // gets a number.
    static double Rate(QStringView a, QStringView b)
    {
        double rate = 0.0;
        EXPECT_TRUE(SUCCEEDED(GetExchangeRate(a, b, rate)));
        return rate;
    }

    // Whether A\B holds a rate of its own, not only one read back from B\A.
    static bool Stored(QStringView a, QStringView b)
    {
        RegKey key;
        // No subkey for the pair in this order means that no rate of its own was written.
        if (FAILED(OpenSettingsSubkeyPair(a, b, key)))
            return false;
        double rate = 0.0;
        // The size goes in as the room available and comes back as the bytes found, so a value of
        // any length other than a double's does not count as a rate.
        std::uint32_t size = sizeof rate;
        return key.queryValue(u"", nullptr, &rate, &size) == ERROR_SUCCESS && size == sizeof rate;
    }
};

TEST_F(ExchangeRatePageTest, APairWithoutARateShowsNoneAndStoresNone)
{
    open(kExchangeRatePosition);
    EXPECT_EQ(find<QLabel>("homeHeadingLabel")->text(), QStringLiteral("USD"));
    EXPECT_EQ(find<QLabel>("homeRowLabel")->text(), QStringLiteral("USD"));
    EXPECT_EQ(find<QLabel>("foreignRowLabel")->text(), QStringLiteral("GBP"));
    QComboBox* choice = find<QComboBox>("foreignCurrencyBox");
    EXPECT_EQ(choice->currentText(), QStringLiteral("GBP"));
    ASSERT_EQ(choice->count(), 170);
    // Strictly less, so the check covers alphabetical order and also the absence of duplicates
    // among the 170 codes.
    for (int i = 1; i < choice->count(); ++i)
        EXPECT_LT(choice->itemText(i - 1), choice->itemText(i));
    for (const char* fixed : { "homeOneEdit", "foreignOneEdit" }) {
        EXPECT_EQ(find<QLineEdit>(fixed)->text(), QStringLiteral("1.0"));
        EXPECT_FALSE(find<QLineEdit>(fixed)->isEnabled());
    }
    EXPECT_EQ(foreignPerHome()->text(), QString());
    EXPECT_EQ(homePerForeign()->text(), QString());
    EXPECT_EQ(homeSentence(), QString());
    EXPECT_EQ(foreignSentence(), QString());

    close();
    double rate = 0.0;
    // Both directions are asked, since a rate stored for either one could be read back for the
    // other.
    EXPECT_TRUE(FAILED(GetExchangeRate(u"USD", u"GBP", rate))) << "no rate is made up";
    EXPECT_TRUE(FAILED(GetExchangeRate(u"GBP", u"USD", rate)));
    // The shown currency is remembered even though no rate was typed.
    QString recent;
    ASSERT_TRUE(SUCCEEDED(ReadText(SettingId::RecentForeignCurrency, recent)));
    EXPECT_EQ(recent, QStringLiteral("GBP"));
}

TEST_F(ExchangeRatePageTest, TypingARateShowsItsReciprocalToFourSignificantDigitsAndTheSentences)
{
    struct Case {
        bool intoHomePerForeign; // else into the foreign units per home unit
        const char* typed;
        const char* shown; // in the edit typed into, after the character filter
        const char* reciprocal;
    };
    // The reciprocal keeps its trailing zeros: 1/149.25 is 0.0067002, shown as 0.006700, and
    // 1/16000 is shown as 0.00006250 without an exponent. For 0.006700 the result 149.2537 appears
    // with three decimals as 149.254. A typed 0 gives 0.000 instead of a division by zero. In
    // "1,25x" the comma and the letter are filtered out while typing, which leaves 125 and so
    // 0.008000.
    const Case cases[] = {
        { true, "2", "2", "0.5000" },
        { true, "0", "0", "0.000" },
        { false, "0", "0", "0.000" },
        { false, "4", "4", "0.2500" },
        { false, "1", "1", "1.000" },
        { false, "1,25x", "125", "0.008000" },
        { false, "149.25", "149.25", "0.006700" },
        { true, "0.3", "0.3", "3.333" },
        { true, "0.006700", "0.006700", "149.254" },
        { false, "16000", "16000", "0.00006250" },
        { true, "123456789012", "123456789012", "0.000000008100" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(kExchangeRatePosition, u"GBP");
        // The flag selects which edit gets the keystrokes; the opposite one must then hold the
        // reciprocal.
        QLineEdit* typedInto = c.intoHomePerForeign ? homePerForeign() : foreignPerHome();
        QLineEdit* other = c.intoHomePerForeign ? foreignPerHome() : homePerForeign();
        retype(typedInto, QLatin1String(c.typed));
        EXPECT_EQ(typedInto->text(), QLatin1String(c.shown));
        EXPECT_EQ(other->text(), QLatin1String(c.reciprocal));
        // The sentences quote the edits exactly as they read, so one repeats the typed text and
        // the other the rounded reciprocal.
        EXPECT_EQ(homeSentence(), QStringLiteral("Each USD is worth %1 GBP.").arg(foreignPerHome()->text()));
        EXPECT_EQ(foreignSentence(), QStringLiteral("Each GBP is worth %1 USD.").arg(homePerForeign()->text()));
    }
}

TEST_F(ExchangeRatePageTest, TwoForOneGivesTheSentencesOfBothDirections)
{
    open(kExchangeRatePosition);
    retype(homePerForeign(), QStringLiteral("2"));
    EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("0.5000"));
    EXPECT_EQ(foreignSentence(), QStringLiteral("Each GBP is worth 2 USD."));
    EXPECT_EQ(homeSentence(), QStringLiteral("Each USD is worth 0.5000 GBP."));
}

TEST_F(ExchangeRatePageTest, ATypedRateIsStoredWithItsExactReciprocal)
{
    open(kExchangeRatePosition, u"JPY");
    retype(foreignPerHome(), QStringLiteral("149.25"));
    EXPECT_EQ(homePerForeign()->text(), QStringLiteral("0.006700"));
    close();
    // 149.25 has an exact binary representation, so plain equality is right here. The reciprocal
    // has none and is compared with a tolerance of a few units in the last place, which is still
    // far too tight for the displayed 0.006700 to pass.
    EXPECT_EQ(Rate(u"USD", u"JPY"), 149.25);
    EXPECT_DOUBLE_EQ(Rate(u"JPY", u"USD"), 1.0 / 149.25);
    // As the editor converts an amount: 1 500 JPY become $10.05.
    MoneyAmount converted;
    // 1500 / 149.25 is 10.0503, which splits into 10 whole units and 5 hundredths.
    ASSERT_EQ(SplitAmount(static_cast<float>(1500.0 * Rate(u"JPY", u"USD")), converted), S_OK);
    EXPECT_EQ(converted, (MoneyAmount { 10, 5 }));
}

TEST_F(ExchangeRatePageTest, AnEmptyOrUnreadableEditLeavesTheOtherAsItWasAndStoresNothing)
{
    // A lone decimal point passes the character filter but is no number, so it has to behave like
    // an empty edit.
    for (const char* left : { "", "." }) {
        SCOPED_TRACE(left);
        open(kExchangeRatePosition);
        retype(homePerForeign(), QStringLiteral("2"));
        // The readable 2 typed just before must not survive as a pending rate. What counts at
        // closing is the text left in the edit, while the other edit and the sentences keep
        // showing the last readable rate.
        retype(homePerForeign(), QLatin1String(left));
        EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("0.5000"));
        EXPECT_EQ(foreignSentence(), QStringLiteral("Each GBP is worth 2 USD."));
        close();
        // Stored rather than Rate is used, because Rate would report a failure for a pair that has
        // no rate.
        EXPECT_FALSE(Stored(u"GBP", u"USD"));
        EXPECT_FALSE(Stored(u"USD", u"GBP"));
    }
}

TEST_F(ExchangeRatePageTest, StoredRatesShowFromTheirValuesAndStayAsTheyAreUntilTyped)
{
    struct Case {
        const char* gbpToUsd;
        const char* usdToGbp;
        const char* homePerForeignShown;
        const char* foreignPerHomeShown;
    };
    // The second rate shown sets the first edit to its reciprocal, from the stored value
    // rather than from its rounded text.
    const Case cases[] = {
        { "1.5", "0.6", "1.500", "0.6667" },
        { "0.006700167504187605", "149.25", "0.006700", "149.250" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gbpToUsd);
        StoreRate(u"GBP", u"USD", c.gbpToUsd);
        StoreRate(u"USD", u"GBP", c.usdToGbp);
        open(kExchangeRatePosition);
        EXPECT_EQ(homePerForeign()->text(), QLatin1String(c.homePerForeignShown));
        EXPECT_EQ(foreignPerHome()->text(), QLatin1String(c.foreignPerHomeShown));
        close();
        // The expected value is parsed from the same text that StoreRate was given, so exact
        // equality shows that closing wrote nothing back. The disagreeing 0.6 has to survive as
        // well, although the page showed 0.6667.
        EXPECT_EQ(Rate(u"GBP", u"USD"), QString::fromLatin1(c.gbpToUsd).toDouble()) << "not typed, not stored";
        EXPECT_EQ(Rate(u"USD", u"GBP"), QString::fromLatin1(c.usdToGbp).toDouble());
    }
}

TEST_F(ExchangeRatePageTest, ChoosingAnotherCurrencyStoresTheTypedPairFirst)
{
    // One direction is enough: after the switch the page has to derive 0.8000 from 1/1.25 for the
    // opposite edit.
    StoreRate(u"EUR", u"USD", "1.25");
    open(kExchangeRatePosition);
    retype(homePerForeign(), QStringLiteral("2"));
    QComboBox* choice = find<QComboBox>("foreignCurrencyBox");
    choice->setCurrentIndex(choice->findText(QStringLiteral("EUR")));
    // QComboBox emits activated only for a user's choice and not for setCurrentIndex, so the
    // signal is sent by hand to complete the simulated selection.
    emit choice->activated(choice->currentIndex());

    EXPECT_EQ(Rate(u"GBP", u"USD"), 2.0) << "stored before the sheet closes";
    EXPECT_EQ(Rate(u"USD", u"GBP"), 0.5);
    EXPECT_TRUE(Stored(u"USD", u"GBP"));
    QString recent;
    ASSERT_TRUE(SUCCEEDED(ReadText(SettingId::RecentForeignCurrency, recent)));
    // At this point GBP, the pair just stored, is still the remembered currency; EUR replaces it
    // when the sheet closes.
    EXPECT_EQ(recent, QStringLiteral("GBP"));

    EXPECT_EQ(find<QLabel>("foreignRowLabel")->text(), QStringLiteral("EUR"));
    EXPECT_EQ(homePerForeign()->text(), QStringLiteral("1.250"));
    EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("0.8000"));
    EXPECT_EQ(foreignSentence(), QStringLiteral("Each EUR is worth 1.250 USD."));
    close();
    ASSERT_TRUE(SUCCEEDED(ReadText(SettingId::RecentForeignCurrency, recent)));
    EXPECT_EQ(recent, QStringLiteral("EUR"));
    // The derived 0.8000 was merely shown, so it must not turn into a stored rate.
    EXPECT_FALSE(Stored(u"USD", u"EUR")) << "the EUR pair was not typed";
    EXPECT_EQ(Rate(u"GBP", u"USD"), 2.0) << "the GBP pair was typed once, before the switch";
}

TEST_F(ExchangeRatePageTest, TheCurrencyParameterCountsByItsFirstThreeCharacters)
{
    // Of "JPYEN" the page uses "JPY", both for the label and for the currency it remembers.
    open(kExchangeRatePosition, u"JPYEN");
    EXPECT_EQ(find<QLabel>("foreignRowLabel")->text(), QStringLiteral("JPY"));
    close();
    QString recent;
    ASSERT_TRUE(SUCCEEDED(ReadText(SettingId::RecentForeignCurrency, recent)));
    EXPECT_EQ(recent, QStringLiteral("JPY"));
}

} // namespace
} // namespace fdx
