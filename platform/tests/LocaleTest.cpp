#include "platform/Locale.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

// The test binary runs under en_US; other locales are covered by the money tests.
TEST(Locale, HomeCurrencyAndFormatComeFromTheSystemLocale)
{
    EXPECT_EQ(HomeCurrencyCode(), QStringLiteral("USD"));
    EXPECT_EQ(LocaleFractionalDigits(), 2);
    EXPECT_EQ(FormatLocaleCurrency(1234.5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(FormatLocaleCurrency(-1.5), QStringLiteral("($1.50)"));
    EXPECT_EQ(LocaleCurrencyDecimalPoint(), QLatin1Char('.'));
}

} // namespace
} // namespace fdx
