// Any text typed or recognised as an amount: it parses only when it is an optional "$" and
// digits with at most one point, and what parses formats and reads back as the same amount.
#include "settings/Money.h"

#include <QRegularExpression>
#include <QString>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("LANG", "en_US.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QRegularExpression amountShape(QStringLiteral("\\A\\$?(?=\\.?[0-9])[0-9]*\\.?[0-9]*\\z"));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2));
    fdx::MoneyAmount amount;
    if (fdx::FAILED(fdx::ParseAmountText(text, amount)))
        return 0;
    if (!amountShape.match(text).hasMatch() || amount.whole < 0 || amount.hundredths < 0 || amount.hundredths > 99)
        std::abort();
    fdx::AmountText record;
    fdx::JoinAmount(record, amount.whole, amount.hundredths);
    if (fdx::FAILED(fdx::FormatPlainAmount(record)))
        std::abort();
    fdx::MoneyAmount back;
    if (fdx::FAILED(fdx::ParseAmountText(record.text, back)) || !(back == amount))
        std::abort();
    return 0;
}
