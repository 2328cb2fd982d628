/*
 * Pins the content and order of the two currency tables by joining their codes with spaces and
 * comparing the result with one literal, so a missing, extra or moved code fails the same check.
 * Both tables have an empty entry behind the last code, at the index given by their count, and the
 * tests read it there.
 */
#include "settings/CurrencyCodes.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(CurrencyCodes, AllCodesInTheirOrderThenAnEmptyEnd)
{
    const QString expected = QStringLiteral(
        "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB BRL BSD BTN BWP BYR BZD CAD CDF CHF CLP "
        "CNY COP CRC CUP CVE CZK DJF DKK DOP DZD EEK EGP ERN ETB EUR FJD FKP GBP GEL GGP GHS GIP GMD GNF GTQ GYD HKD HNL HRK "
        "HTG HUF IDR ILS IMP INR IQD IRR ISK JEP JMD JOD JPY KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP LKR LRD LSL LTL LVL "
        "LYD MAD MDL MGA MKD MMK MNT MOP MRO MUR MVR MWK MXN MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN PYG "
        "QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SKK SLL SOS SPL SRD STD SVC SYP SZL THB TJS TMM TND TOP TRY TTD TVD "
        "TWD TZS UAH UGX USD UYU UZS VEB VEF VND VUV WST XAF XAG XAU XCD XDR XOF XPD XPF XPT YER ZAR ZMK ZWD");
    QStringList codes;
    // fromUtf16 gets no length here and reads up to a zero, so each code must carry its own
    // terminator.
    for (std::size_t i = 0; i < kCurrencyCodeCount; ++i) {
        codes.append(QString::fromUtf16(CurrencyCodes[i].code));
        EXPECT_NE(CurrencyCodes[i].name, nullptr);
    }
    EXPECT_EQ(codes.join(QLatin1Char(' ')), expected);
    EXPECT_EQ(CurrencyCodes[kCurrencyCodeCount].code[0], u'\0');
}

TEST(CurrencyCodes, ShortListInTheEditorOrder)
{
    QStringList codes;
    for (std::size_t i = 0; i < kShortCurrencyCount; ++i)
        codes.append(QString::fromUtf16(ShortCurrencyList[i]));
    EXPECT_EQ(codes.join(QLatin1Char(' ')), QStringLiteral("USD EUR GBP JPY CAD AUD CHF RUB CNY ZAR MXN"));
    // Code that walks the short list without its count can stop at this entry.
    EXPECT_EQ(ShortCurrencyList[kShortCurrencyCount][0], u'\0');
}

} // namespace
} // namespace fdx
