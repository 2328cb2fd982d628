/*
 * Checks the path of an amount from typed text to whole units and hundredths, into the double of
 * an AmountText record and back, and out again as currency or plain text. Parsing either gives an
 * exact pair or fails without touching its output. The double may be slightly off, so splitting
 * has to recover the nearest hundredth.
 */
#include "settings/Money.h"

#include "platform/Locale.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace fdx {
namespace {

// An amount is digits with at most one point among them, after an optional "$"; more than two
// decimals round half up.
TEST(Money, ParsesTypedAmounts)
{
    // Rounding looks at the decimals as typed and may carry: 7.999 becomes 8.00 and 99.995 becomes
    // 100.00, while 0.004 drops to zero. The last row is the largest amount that fits, since the
    // whole part is a signed 32-bit number.
    const struct {
        const char16_t* text;
        MoneyAmount amount;
    } cases[] = {
        { u"12.5", { 12, 50 } },
        { u"$7", { 7, 0 } },
        { u"7.999", { 8, 0 } },
        { u"0", { 0, 0 } },
        { u"007", { 7, 0 } },
        { u"1.", { 1, 0 } },
        { u".5", { 0, 50 } },
        { u"$.5", { 0, 50 } },
        { u"12.345", { 12, 35 } },
        { u"13.505", { 13, 51 } },
        { u"0.005", { 0, 1 } },
        { u"0.004", { 0, 0 } },
        { u"99.995", { 100, 0 } },
        { u"1234567.89", { 1234567, 89 } },
        { u"2147483647.99", { 2147483647, 99 } },
    };
    for (const auto& c : cases) {
        // The start value equals no expected result, so a parse that returns S_OK without filling
        // the amount is caught.
        MoneyAmount amount { -9, -9 };
        ASSERT_EQ(ParseAmountText(QStringView(c.text), amount), S_OK) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(amount, c.amount) << QString::fromUtf16(c.text).toStdString();
    }
}

// Reading "%f" would take the number these texts start with ("1.2.3" as 1.2, "12a" as 12) and
// store something the user did not mean; they are refused whole instead.
TEST(Money, RefusesTextsThatAreNoAmount)
{
    // The range check has to follow the rounding: 2147483647.996 has a whole part that fits, but
    // it rounds up to 2147483648.00, which does not. Signs, spaces, exponents, grouping commas and
    // digits outside ASCII are refused too.
    const char16_t* const texts[] = {
        u"",
        u".",
        u"$",
        u"$.",
        u"..5",
        u"1..",
        u"1.2.3",
        u"48.500.00",
        u"12a",
        u"42abc",
        u"1,234.50",
        u",5",
        u" 12",
        u"12 ",
        u"  3.25",
        u"12\t",
        u" $5",
        u"5$",
        u"$$5",
        u"-3",
        u"-1.5",
        u"+3",
        u"1e5",
        u"1e3",
        u"0x1A",
        u"abc",
        u"nan",
        u"inf",
        u"-infinity",
        u"\u0665",
        u"\uFF11\uFF12",
        u"2147483648",
        u"2147483647.996",
        u"-2147483649",
    };
    for (const char16_t* text : texts) {
        MoneyAmount amount { 3, 4 };
        EXPECT_EQ(ParseAmountText(QStringView(text), amount), E_FAIL) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(amount, (MoneyAmount { 3, 4 }));
    }
    // The length is given because a view built from the pointer alone would end at the zero and
    // see a valid "1".
    const QChar withNull[] = { u'1', u'\0', u'2' };
    MoneyAmount amount;
    EXPECT_EQ(ParseAmountText(QStringView(withNull, 3), amount), E_FAIL) << "a text holding a zero is no amount";
}

TEST(Money, JoiningAndSplittingKeepEveryHundredth)
{
    // Most hundredths have no exact binary form, so a split that cut off instead of rounding could
    // lose one. The large whole parts matter because a double has fewer bits left for the fraction
    // there.
    for (const std::int32_t whole : { 0, 1, 99999, 1234567, 99999999, 2147483600 }) {
        for (std::int32_t hundredths = 0; hundredths < 100; ++hundredths) {
            AmountText record;
            JoinAmount(record, whole, hundredths);
            MoneyAmount back;
            ASSERT_EQ(SplitAmount(record.amount, back), S_OK);
            ASSERT_EQ(back, (MoneyAmount { whole, hundredths })) << whole << "." << hundredths;
        }
    }
    AmountText a, b;
    // Adding the doubles must also carry: 1.99 + 2.02 is 4.01, which splits into 4 and 1.
    JoinAmount(a, 1, 99);
    JoinAmount(b, 2, 2);
    MoneyAmount sum;
    ASSERT_EQ(SplitAmount(a.amount + b.amount, sum), S_OK);
    EXPECT_EQ(sum, (MoneyAmount { 4, 1 }));
}

// The currency format follows the locale the test runs under.
TEST(Money, FormatsInTheUserCurrencyFormat)
{
    // One run can check one row, the one that matches the system locale; under another locale the
    // test is skipped, not passed.
    const QString locale = QLocale::system().name();
    const struct {
        const char* locale;
        const char16_t* amount;
        const char16_t* negative;
        const char16_t* code;
    } formats[] = {
        { "en_US", u"$1,234.50", u"($1.50)", u"USD" },
        { "C", u"$1,234.50", u"($1.50)", u"USD" },
        { "de_DE", u"1.234,50\u00A0\u20AC", u"-1,50\u00A0\u20AC", u"EUR" },
        { "fr_FR", u"1\u202F234,50\u00A0\u20AC", u"(1,50\u00A0\u20AC)", u"EUR" },
    };
    for (const auto& f : formats) {
        if (locale != QLatin1String(f.locale))
            continue;
        AmountText record;
        JoinAmount(record, 1234, 50);
        ASSERT_EQ(FormatCurrencyText(record), S_OK);
        EXPECT_EQ(record.text, QString::fromUtf16(f.amount));
        // Hundredths are added to the whole part even when it is negative, so -2 and 50 make -2 +
        // 0.50 = -1.50.
        JoinAmount(record, -2, 50);
        ASSERT_EQ(FormatCurrencyText(record), S_OK);
        EXPECT_EQ(record.text, QString::fromUtf16(f.negative));
        EXPECT_EQ(HomeCurrencyCode(), QString::fromUtf16(f.code));
        return;
    }
    GTEST_SKIP() << "no expectation for locale " << locale.toStdString();
}

TEST(Money, PlainAmountsHoldOnlyDigitsAndThePoint)
{
    // The rows cover the zero that pads 0.05, the digits kept in 12345.60, and a million without
    // grouping or exponent. The parser refuses grouping commas, so such a text could not be read
    // back.
    const struct {
        std::int32_t whole, hundredths;
        const char* plain;
    } cases[] = {
        { 1234, 50, "1234.50" },
        { 0, 5, "0.05" },
        { 12345, 60, "12345.60" },
        { 1000000, 0, "1000000.00" },
    };
    for (const auto& c : cases) {
        AmountText record;
        JoinAmount(record, c.whole, c.hundredths);
        ASSERT_EQ(FormatPlainAmount(record), S_OK);
        EXPECT_EQ(record.text, QLatin1String(c.plain));
        MoneyAmount back;
        ASSERT_EQ(ParseAmountText(record.text, back), S_OK);
        EXPECT_EQ(back, (MoneyAmount { c.whole, c.hundredths })) << "a plain amount reads back as itself";
    }
}

TEST(Money, AmountsThatAreNoNumberDoNotFormat)
{
    AmountText record;
    // The old text shows that a failed format clears the record instead of leaving an amount that
    // no longer belongs to it.
    record.text = QStringLiteral("old");
    record.amount = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FormatCurrencyText(record), E_FAIL);
    EXPECT_TRUE(record.text.isEmpty());
}

} // namespace
} // namespace fdx
