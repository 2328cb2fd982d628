/*
 * Stores or prints the rate between two currencies. The words are checked first for action, count,
 * codes and rate, so a usage error leaves the stored rates untouched. Failures of the store itself
 * return kExitFailure instead.
 */
#include "cli/Commands.h"

#include "platform/NumberText.h"
#include "settings/ExchangeRates.h"

#include <cstdio>

namespace fdx::cli {

namespace {

const QString kCommand = QStringLiteral("rate");

bool IsCode(const QString& code)
{
    // ASCII capitals only: "USD" passes, "usd" and "US" do not.
    if (code.size() != 3)
        return false;
    for (const QChar c : code) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return true;
}

} // namespace

int RunRate(const QStringList& words)
{
    if (words.isEmpty())
        return UsageError(kCommand, QStringLiteral("get or set?"));
    const QString& action = words.first();
    // The counts include the action: "get GBP USD" is 3 words, "set GBP USD 1.5" is 4. 0 marks an
    // unknown action.
    const qsizetype expected = action == QLatin1String("get") ? 3 : action == QLatin1String("set") ? 4 : 0;
    if (expected == 0)
        return UsageError(kCommand, QStringLiteral("unknown action %1").arg(action));
    if (words.size() != expected)
        return UsageError(kCommand, QStringLiteral("wrong number of arguments"));
    for (const QString& code : { words[1], words[2] }) {
        if (!IsCode(code))
            return UsageError(kCommand, QStringLiteral("%1 is not a three-letter currency code such as USD").arg(code));
    }
    if (expected == 4) {
        double rate = 0;
        // Written as a negation so that NaN, which compares false with everything, is refused as
        // well.
        if (!ScanNumber(words[3], rate) || !(rate > 0))
            return UsageError(kCommand, QStringLiteral("%1 is not a positive rate").arg(words[3]));
        if (FAILED(SetExchangeRate(words[1], words[2], words[3]))) {
            std::fprintf(stderr, "fendrix-cli rate: the rate could not be stored\n");
            return kExitFailure;
        }
        return kExitSuccess;
    }
    double rate = 0;
    if (FAILED(GetExchangeRate(words[1], words[2], rate))) {
        std::fprintf(
            stderr, "fendrix-cli rate: no exchange rate from %s to %s is stored\n", qPrintable(words[1]), qPrintable(words[2]));
        return kExitFailure;
    }
    // Fifteen significant digits: 1.5 prints as 1.5 and its inverse as 0.666666666666667.
    std::printf("%s\n", QString::number(rate, 'g', 15).toUtf8().constData());
    return kExitSuccess;
}

} // namespace fdx::cli
