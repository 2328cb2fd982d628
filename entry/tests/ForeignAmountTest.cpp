#include "entry/ForeignAmount.h"

#include "settings/ExchangeRates.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

namespace fdx {
namespace {

using test::RecordingPrompt;

class ForeignAmountTest : public test::TempEnvironment {};

TEST_F(ForeignAmountTest, TheUserSeesTheConversionAndYesStoresIt)
{
    ASSERT_EQ(SetExchangeRate(u"EUR", u"USD", u"1.35"), S_OK);
    RecordingPrompt prompt;
    prompt.queueAnswer(true);
    MoneyAmount amount{1, 1};
    ASSERT_EQ(ConvertForeignAmount(u"EUR", u"USD", u"10.00", nullptr, amount), S_OK);
    EXPECT_EQ(amount, (MoneyAmount{13, 50}));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Conversion"));
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Exchange rate from EUR to USD is 1 to 1.350.  10.00 EUR becomes 13.50 USD.  "
                                                     "Ready to save expense in local currency as 13.50 USD?"));
}

TEST_F(ForeignAmountTest, NoToTheConversionKeepsTheAmount)
{
    ASSERT_EQ(SetExchangeRate(u"GBP", u"USD", u"2"), S_OK);
    RecordingPrompt prompt;
    prompt.queueAnswer(false);
    MoneyAmount amount{7, 7};
    EXPECT_EQ(ConvertForeignAmount(u"GBP", u"USD", u"3.333", nullptr, amount), E_FAIL);
    EXPECT_EQ(amount, (MoneyAmount{7, 7}));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(prompt.shown()[0].text.contains(QStringLiteral("3.333 GBP becomes 6.67 USD")));
}

TEST_F(ForeignAmountTest, AMissingRateAsksToConfigureIt)
{
    RecordingPrompt prompt;
    MoneyAmount amount;
    EXPECT_EQ(ConvertForeignAmount(u"JPY", u"USD", u"100", nullptr, amount), E_FAIL);
    ASSERT_EQ(prompt.shown().size(), 1) << "No to the question says nothing more";
    EXPECT_EQ(prompt.shown()[0].text,
              QStringLiteral("You have not yet configured an exchange rate for that currency.  Configure now?"));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Exchange Rate"));

    prompt.queueAnswer(true);
    EXPECT_EQ(ConvertForeignAmount(u"JPY", u"USD", u"100", nullptr, amount), E_FAIL);
    EXPECT_EQ(prompt.shown().last().text, QStringLiteral("Unable to save expense."));

    // Configuring stores a rate; the lookup is then made again and the conversion asked.
    prompt.queueAnswer(true);
    prompt.queueAnswer(true);
    const ConfigureRate configure = [](QStringView code) { return SetExchangeRate(code, u"USD", u"0.01"); };
    ASSERT_EQ(ConvertForeignAmount(u"JPY", u"USD", u"1234", configure, amount), S_OK);
    EXPECT_EQ(amount, (MoneyAmount{12, 34}));
}

TEST_F(ForeignAmountTest, AnUnreadableAmountIsReportedTwice)
{
    ASSERT_EQ(SetExchangeRate(u"EUR", u"USD", u"1.1"), S_OK);
    RecordingPrompt prompt;
    MoneyAmount amount;
    EXPECT_EQ(ConvertForeignAmount(u"EUR", u"USD", u".", nullptr, amount), E_FAIL);
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("No exchange rate information available for this conversion."));
    EXPECT_EQ(prompt.shown()[1].text, QStringLiteral("Unable to save expense."));
}

TEST_F(ForeignAmountTest, AConversionPastTheLargestAmountCannotBeSplit)
{
    ASSERT_EQ(SetExchangeRate(u"EUR", u"USD", u"1000"), S_OK);
    RecordingPrompt prompt;
    prompt.queueAnswer(true);
    MoneyAmount amount;
    EXPECT_EQ(ConvertForeignAmount(u"EUR", u"USD", u"9999999999", nullptr, amount), E_FAIL);
    ASSERT_EQ(prompt.shown().size(), 3);
    EXPECT_EQ(prompt.shown()[1].text, QStringLiteral("Unable to convert transaction amount."));
    EXPECT_EQ(prompt.shown()[1].title, QStringLiteral("Conversion"));
    EXPECT_EQ(prompt.shown()[2].text, QStringLiteral("Unable to save expense."));
}

} // namespace
} // namespace fdx
