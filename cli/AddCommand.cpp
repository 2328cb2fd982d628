/*
 * Turns the words of one command into a saved expense and prints the id of the new record. The
 * words are checked first and end in a usage error when they are wrong; then the amount is read
 * and converted to the home currency, and the receipt is loaded. The record is filled and saved
 * only after all of that has succeeded, so an earlier failure saves no expense.
 */
#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "cli/ReceiptFile.h"
#include "cli/TerminalPrompt.h"
#include "entry/SaveExpense.h"
#include "entry/SaveMessages.h"
#include "platform/Locale.h"

#include <QDate>

#include <cstdio>

namespace fdx::cli {

namespace {

const QString kCommand = QStringLiteral("add");

// The editor's amount field takes at most 10 characters, digits and the point only.
bool IsAmountFieldText(const QString& text)
{
    // Only length and characters are judged here: "-5" and "1,50" are refused, while "1.2.3"
    // passes and is left to ReadTypedAmount.
    if (text.isEmpty() || text.size() > 10)
        return false;
    for (const QChar c : text) {
        // QChar::isDigit also accepts the digits of other scripts, so the second test narrows it
        // to ASCII.
        if (!c.isDigit() || c.unicode() > 0x7F) {
            if (c != QLatin1Char('.'))
                return false;
        }
    }
    return true;
}

// The limit counts UTF-16 units, as QString::size does, so a character outside the basic plane
// uses up two.
struct TextField {
    const char* option;
    qsizetype limit;
};

constexpr TextField kTextFields[] = { { "vendor", 49 }, { "field1", 49 }, { "field2", 49 }, { "description", 249 } };

} // namespace

int RunAdd(const QStringList& words)
{
    CommandLine line;
    QString error;
    const QStringList options
        = { QStringLiteral("vendor"), QStringLiteral("amount"), QStringLiteral("date"), QStringLiteral("field1"),
              QStringLiteral("field2"), QStringLiteral("description"), QStringLiteral("currency"), QStringLiteral("receipt") };
    // No switches are passed, so every known option must be followed by a value.
    if (!line.parse(words, options, {}, error))
        return UsageError(kCommand, error);
    if (!line.arguments().isEmpty())
        return UsageError(kCommand, QStringLiteral("unexpected argument %1").arg(line.arguments().first()));
    if (!line.has(QStringLiteral("vendor")) || !line.has(QStringLiteral("amount")))
        return UsageError(kCommand, QStringLiteral("--vendor and --amount are needed"));
    for (const TextField& field : kTextFields) {
        // An option that was not given counts as empty text and passes the limit.
        const QString text = line.value(QLatin1String(field.option)).value_or(QString());
        if (text.size() > field.limit)
            return UsageError(
                kCommand, QStringLiteral("--%1 holds at most %2 characters").arg(QLatin1String(field.option)).arg(field.limit));
    }
    QDate date = QDate::currentDate();
    if (const auto text = line.value(QStringLiteral("date"))) {
        // An impossible day such as 2023-02-30 gives an invalid QDate, which the next test refuses
        // together with years outside 1601 to 9999.
        date = QDate::fromString(*text, Qt::ISODate);
        if (!date.isValid() || date.year() < 1601 || date.year() > 9999)
            return UsageError(kCommand, QStringLiteral("%1 is not a date of the form YYYY-MM-DD").arg(*text));
    }

    // A conversion is asked on a terminal; a script that names a currency has asked for it.
    TerminalPrompt prompt(std::nullopt, true);

    // Dereferencing without a test relies on the check for --amount above; with no switches
    // declared, has() can only be true when a value is stored.
    const QString typed = *line.value(QStringLiteral("amount"));
    MoneyAmount amount;
    // Text the editor's amount field would not take is refused as text that is no amount.
    if (FAILED(IsAmountFieldText(typed) ? ReadTypedAmount(typed, amount) : FailInvalidAmount()))
        return kExitFailure;
    const QString currency = line.value(QStringLiteral("currency")).value_or(HomeCurrencyCode());
    if (FAILED(ToHomeCurrency(currency, typed, nullptr, amount)))
        return kExitFailure;

    // Without --receipt the object stays as constructed, and its bytes and length are still handed
    // to the save below.
    ReceiptFile receipt;
    if (const auto path = line.value(QStringLiteral("receipt"))) {
        if (FAILED(receipt.load(*path)))
            return kExitFailure;
    }

    ExpenseRecord record = ZeroedRecord();
    SetExpenseTexts(record, line.value(QStringLiteral("vendor")).value_or(QString()),
        line.value(QStringLiteral("field1")).value_or(QString()), line.value(QStringLiteral("field2")).value_or(QString()),
        line.value(QStringLiteral("description")).value_or(QString()));
    record.amountWhole = amount.whole;
    record.amountHundredths = amount.hundredths;
    // The weekday stands between month and day in SystemTime. Qt counts Monday as 1 to Sunday as
    // 7, and the remainder turns Sunday into 0 while Saturday stays 6.
    record.date = SystemTime { std::uint16_t(date.year()), std::uint16_t(date.month()), std::uint16_t(date.dayOfWeek() % 7),
        std::uint16_t(date.day()) };
    if (FAILED(SaveNewExpense(record, receipt.bytes(), receipt.length())))
        return kExitFailure;
    // The id is read only after the save, since no step here sets it.
    std::printf("%s\n", qPrintable(GuidToRegistryForm(record.id)));
    return kExitSuccess;
}

} // namespace fdx::cli
