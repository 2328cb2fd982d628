#include "settings/gui/tests/MainSheetTest.h"

#include "settings/ExchangeRates.h"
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

    static void StoreRate(QStringView a, QStringView b, const char* text)
    {
        ASSERT_TRUE(SUCCEEDED(SetExchangeRate(a, b, QString::fromLatin1(text))));
    }

    static double Rate(QStringView a, QStringView b)
    {
        double rate = 0.0;
        EXPECT_TRUE(SUCCEEDED(GetExchangeRate(a, b, rate)));
        return rate;
    }
};

TEST_F(ExchangeRatePageTest, AFreshPageShowsTheRecentCurrencyAtOneToOne)
{
    open(kExchangeRatePosition);
    EXPECT_EQ(find<QLabel>("homeHeadingLabel")->text(), QStringLiteral("USD"));
    EXPECT_EQ(find<QLabel>("homeRowLabel")->text(), QStringLiteral("USD"));
    EXPECT_EQ(find<QLabel>("foreignRowLabel")->text(), QStringLiteral("GBP"));
    QComboBox* choice = find<QComboBox>("foreignCurrencyBox");
    EXPECT_EQ(choice->currentText(), QStringLiteral("GBP"));
    ASSERT_EQ(choice->count(), 170);
    for (int i = 1; i < choice->count(); ++i)
        EXPECT_LT(choice->itemText(i - 1), choice->itemText(i));
    for (const char* fixed : {"homeOneEdit", "foreignOneEdit"}) {
        EXPECT_EQ(find<QLineEdit>(fixed)->text(), QStringLiteral("1.0"));
        EXPECT_FALSE(find<QLineEdit>(fixed)->isEnabled());
    }
    EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("1.000"));
    EXPECT_EQ(homePerForeign()->text(), QStringLiteral("1.000"));

    close();
    EXPECT_EQ(Rate(u"USD", u"GBP"), 1.0) << "a pair shown at 1.000 is stored so both ways";
    EXPECT_EQ(Rate(u"GBP", u"USD"), 1.0);
}

TEST_F(ExchangeRatePageTest, TypingARateShowsItsReciprocalAndTheSentences)
{
    struct Case {
        bool intoHomePerForeign; // else into the foreign units per home unit
        const char* typed;
        const char* shown; // in the edit typed into, after the character filter
        const char* reciprocal;
    };
    const Case cases[] = {
        {true, "2", "2", "0.500"},
        {true, "0", "0", "0.000"},
        {false, "0", "0", "0.000"},
        {false, "4", "4", "0.250"},
        {false, "1,25x", "125", "0.008"},
        {true, "0.3", "0.3", "3.333"},
        {true, "123456789012", "123456789012", "0.000"},
    };
    for (const Case& c : cases) {
        open(kExchangeRatePosition, u"GBP");
        QLineEdit* typedInto = c.intoHomePerForeign ? homePerForeign() : foreignPerHome();
        QLineEdit* other = c.intoHomePerForeign ? foreignPerHome() : homePerForeign();
        retype(typedInto, QLatin1String(c.typed));
        EXPECT_EQ(typedInto->text(), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(other->text(), QLatin1String(c.reciprocal)) << c.typed;
        EXPECT_EQ(find<QLabel>("homeSentenceLabel")->text(),
                  QStringLiteral("Each USD is worth %1 GBP.").arg(foreignPerHome()->text().left(9)))
            << c.typed;
        EXPECT_EQ(find<QLabel>("foreignSentenceLabel")->text(),
                  QStringLiteral("Each GBP is worth %1 USD.").arg(homePerForeign()->text().left(9)))
            << c.typed;
    }
}

TEST_F(ExchangeRatePageTest, TwoForOneGivesTheSentencesOfBothDirections)
{
    open(kExchangeRatePosition);
    retype(homePerForeign(), QStringLiteral("2"));
    EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("0.500"));
    EXPECT_EQ(find<QLabel>("foreignSentenceLabel")->text(), QStringLiteral("Each GBP is worth 2 USD."));
    EXPECT_EQ(find<QLabel>("homeSentenceLabel")->text(), QStringLiteral("Each USD is worth 0.500 GBP."));
}

TEST_F(ExchangeRatePageTest, AnEmptyEditLeavesTheOtherAsItWas)
{
    open(kExchangeRatePosition);
    retype(homePerForeign(), QStringLiteral("2"));
    homePerForeign()->clear();
    EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("0.500"));
    QTest::keyClicks(homePerForeign(), QStringLiteral("."));
    EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("0.500"));
    EXPECT_EQ(find<QLabel>("foreignSentenceLabel")->text(), QStringLiteral("Each GBP is worth 2 USD."));
}

TEST_F(ExchangeRatePageTest, RatesThatAreNotReciprocalLoadAsTheSecondOneSaysAndAreStoredAsShown)
{
    StoreRate(u"GBP", u"USD", "1.5");
    StoreRate(u"USD", u"GBP", "0.6");
    open(kExchangeRatePosition);
    EXPECT_EQ(homePerForeign()->text(), QStringLiteral("1.500"));
    EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("0.667"));
    close();
    EXPECT_FLOAT_EQ(Rate(u"USD", u"GBP"), 0.667f);
    EXPECT_FLOAT_EQ(Rate(u"GBP", u"USD"), 1.5f);
}

TEST_F(ExchangeRatePageTest, ChoosingAnotherCurrencyStoresTheShownPairFirst)
{
    StoreRate(u"EUR", u"USD", "1.25");
    open(kExchangeRatePosition);
    retype(homePerForeign(), QStringLiteral("2"));
    QComboBox* choice = find<QComboBox>("foreignCurrencyBox");
    choice->setCurrentIndex(choice->findText(QStringLiteral("EUR")));
    emit choice->activated(choice->currentIndex());

    EXPECT_EQ(Rate(u"GBP", u"USD"), 2.0) << "stored before the sheet closes";
    EXPECT_EQ(Rate(u"USD", u"GBP"), 0.5);
    QString recent;
    ASSERT_TRUE(SUCCEEDED(ReadText(SettingId::RecentForeignCurrency, recent)));
    EXPECT_EQ(recent, QStringLiteral("GBP"));

    EXPECT_EQ(find<QLabel>("foreignRowLabel")->text(), QStringLiteral("EUR"));
    EXPECT_EQ(homePerForeign()->text(), QStringLiteral("1.250"));
    EXPECT_EQ(foreignPerHome()->text(), QStringLiteral("0.800"));
    EXPECT_EQ(find<QLabel>("foreignSentenceLabel")->text(), QStringLiteral("Each EUR is worth 1.250 USD."));
    close();
    ASSERT_TRUE(SUCCEEDED(ReadText(SettingId::RecentForeignCurrency, recent)));
    EXPECT_EQ(recent, QStringLiteral("EUR"));
}

TEST_F(ExchangeRatePageTest, TheCurrencyParameterCountsByItsFirstThreeCharacters)
{
    open(kExchangeRatePosition, u"JPYEN");
    EXPECT_EQ(find<QLabel>("foreignRowLabel")->text(), QStringLiteral("JPY"));
    close();
    QString recent;
    ASSERT_TRUE(SUCCEEDED(ReadText(SettingId::RecentForeignCurrency, recent)));
    EXPECT_EQ(recent, QStringLiteral("JPY"));
}

} // namespace
} // namespace fdx
