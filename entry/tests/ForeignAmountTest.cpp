/*
 * Exercises the conversion of a typed foreign amount into the home currency, from the rate lookup
 * to the resulting amount. ConvertForeignAmount finds the rate, offers to configure a missing one,
 * shows the converted amount as a question and fills its last argument once the user agrees. The
 * tests store a rate or leave it out, queue the user's answers in a RecordingPrompt, then compare
 * the result and the prompts in order. A nullptr as fourth argument means that there is no way to
 * configure a rate.
 */
#include "entry/ForeignAmount.h"

#include "settings/ExchangeRates.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

namespace fdx {
namespace {

using test::RecordingPrompt;

// Adds nothing to TempEnvironment. Each test stores the rates it needs, and the JPY test relies on
// its first lookup finding none.
class ForeignAmountTest : public test::TempEnvironment { };

TEST_F(ForeignAmountTest, TheUserSeesTheConversionAndYesStoresIt)
{
    ASSERT_EQ(SetExchangeRate(u"EUR", u"USD", u"1.35"), S_OK);
    RecordingPrompt prompt;
    prompt.queueAnswer(true);
    // Starts at 1.01, so the 13.50 checked below must have been written by the call.
    MoneyAmount amount { 1, 1 };
    ASSERT_EQ(ConvertForeignAmount(u"EUR", u"USD", u"10.00", nullptr, amount), S_OK);
    EXPECT_EQ(amount, (MoneyAmount { 13, 50 }));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Conversion"));
    EXPECT_EQ(prompt.shown()[0].text,
        QStringLiteral("Exchange rate from EUR to USD is 1 to 1.350.  10.00 EUR becomes 13.50 USD.  "
                       "Ready to save expense in local currency as 13.50 USD?"));
}

// The product of amount and rate often ends in a half hundredth that binary arithmetic holds a
// little below or above it; the question must round it as the stored amount is rounded.
TEST_F(ForeignAmountTest, TheQuestionShowsTheAmountThatIsStored)
{
    // Worked rows: 2.50 × 0.85 = 2.125 gives 2.13, and 0.95 × 1.1 = 1.045 gives 1.05. More than
    // two decimals may be typed: 3.333 × 2 = 6.666 gives 6.67. The last row lands on 2147483640,
    // just under 2147483647, the largest signed 32-bit number.
    const struct {
        const char16_t* rate;
        const char16_t* typed;
        const char* shown;
        MoneyAmount stored;
    } cases[] = {
        { u"0.85", u"0.50", "0.43", { 0, 43 } },
        { u"0.85", u"2.50", "2.13", { 2, 13 } },
        { u"1.35", u"0.70", "0.95", { 0, 95 } },
        { u"1.1", u"0.95", "1.05", { 1, 5 } },
        { u"1.5", u"0.01", "0.02", { 0, 2 } },
        { u"1.35", u"10.00", "13.50", { 13, 50 } },
        { u"2", u"3.333", "6.67", { 6, 67 } },
        { u"0.01", u"1234", "12.34", { 12, 34 } },
        { u"1000", u"2147483.64", "2147483640.00", { 2147483640, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString() + " at " + QString::fromUtf16(c.rate).toStdString());
        ASSERT_EQ(SetExchangeRate(u"GBP", u"USD", c.rate), S_OK);
        RecordingPrompt prompt;
        prompt.queueAnswer(true);
        MoneyAmount amount;
        ASSERT_EQ(ConvertForeignAmount(u"GBP", u"USD", c.typed, nullptr, amount), S_OK);
        EXPECT_EQ(amount, c.stored);
        ASSERT_EQ(prompt.shown().size(), 1);
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_TRUE(prompt.shown()[0].text.endsWith(
            QStringLiteral(" GBP becomes %1 USD.  Ready to save expense in local currency as %1 USD?").arg(shown)))
            << prompt.shown()[0].text.toStdString();
    }
}

TEST_F(ForeignAmountTest, NoToTheConversionKeepsTheAmount)
{
    ASSERT_EQ(SetExchangeRate(u"GBP", u"USD", u"2"), S_OK);
    RecordingPrompt prompt;
    prompt.queueAnswer(false);
    // The preset 7.07 must survive a No, so a caller can keep using its old amount after the
    // failure.
    MoneyAmount amount { 7, 7 };
    EXPECT_EQ(ConvertForeignAmount(u"GBP", u"USD", u"3.333", nullptr, amount), E_FAIL);
    EXPECT_EQ(amount, (MoneyAmount { 7, 7 }));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(prompt.shown()[0].text.contains(QStringLiteral("3.333 GBP becomes 6.67 USD")));
}

TEST_F(ForeignAmountTest, AMissingRateAsksToConfigureIt)
{
    // One prompt serves all three calls, so its list keeps growing and the later check looks at
    // the last entry. The first call has no answer queued, which counts as No.
    RecordingPrompt prompt;
    MoneyAmount amount;
    EXPECT_EQ(ConvertForeignAmount(u"JPY", u"USD", u"100", nullptr, amount), E_FAIL);
    ASSERT_EQ(prompt.shown().size(), 1) << "No to the question says nothing more";
    EXPECT_EQ(prompt.shown()[0].text,
        QStringLiteral("You have not yet configured an exchange rate for that currency.  Configure now?"));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Exchange Rate"));

    // Yes alone is not enough: without a configure callback no rate can be stored, so the save
    // error follows.
    prompt.queueAnswer(true);
    EXPECT_EQ(ConvertForeignAmount(u"JPY", u"USD", u"100", nullptr, amount), E_FAIL);
    EXPECT_EQ(prompt.shown().last().text, QStringLiteral("Unable to save expense."));

    // Configuring stores a rate; the lookup is then made again and the conversion asked.
    prompt.queueAnswer(true);
    prompt.queueAnswer(true);
    // The callback gets the currency code and stores its rate. 1234 × 0.01 = 12.34 shows that the
    // second lookup found it.
    const ConfigureRate configure = [](QStringView code) { return SetExchangeRate(code, u"USD", u"0.01"); };
    ASSERT_EQ(ConvertForeignAmount(u"JPY", u"USD", u"1234", configure, amount), S_OK);
    EXPECT_EQ(amount, (MoneyAmount { 12, 34 }));
}

TEST_F(ForeignAmountTest, AnUnreadableAmountIsReportedTwice)
{
    // With a rate stored, the failure can only come from the amount, a lone point without digits.
    // No conversion question is asked.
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
    // The question comes before the result is split into whole and hundredths, so a Yes is needed
    // to reach this failure. 9999999999 × 1000 = 9999999999000 is far past the signed 32-bit
    // range.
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
