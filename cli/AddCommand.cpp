#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "core/ExpenseStore.h"
#include "entry/ForeignAmount.h"
#include "platform/Locale.h"
#include "settings/Money.h"
#include "cli/ReceiptFile.h"
#include "core/RecordFile.h"
#include "cli/TerminalPrompt.h"
#include "settings/ValueLists.h"

#include <QDate>

#include <cstdio>

namespace fdx::cli {

namespace {

const QString kCommand = QStringLiteral("add");

// The editor's amount field takes at most 10 characters, digits and the point only.
bool IsAmountFieldText(const QString& text)
{
    if (text.isEmpty() || text.size() > 10)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > 0x7F) {
            if (c != QLatin1Char('.'))
                return false;
        }
    }
    return true;
}

struct TextField {
    const char* option;
    qsizetype limit;
};

constexpr TextField kTextFields[] = {{"vendor", 49}, {"field1", 49}, {"field2", 49}, {"description", 249}};

void ShowFailed(const char16_t* text, const char16_t* title)
{
    CurrentPrompt().showMessage(QString::fromUtf16(text), QString::fromUtf16(title), PromptIcon::Error);
}

} // namespace

int RunAdd(const QStringList& words)
{
    CommandLine line;
    QString error;
    const QStringList options = {QStringLiteral("vendor"), QStringLiteral("amount"),      QStringLiteral("date"),
                                 QStringLiteral("field1"), QStringLiteral("field2"),      QStringLiteral("description"),
                                 QStringLiteral("currency"), QStringLiteral("receipt")};
    if (!line.parse(words, options, {}, error))
        return UsageError(kCommand, error);
    if (!line.arguments().isEmpty())
        return UsageError(kCommand, QStringLiteral("unexpected argument %1").arg(line.arguments().first()));
    if (!line.has(QStringLiteral("vendor")) || !line.has(QStringLiteral("amount")))
        return UsageError(kCommand, QStringLiteral("--vendor and --amount are needed"));
    for (const TextField& field : kTextFields) {
        const QString text = line.value(QLatin1String(field.option)).value_or(QString());
        if (text.size() > field.limit)
            return UsageError(kCommand, QStringLiteral("--%1 holds at most %2 characters").arg(QLatin1String(field.option)).arg(field.limit));
    }
    QDate date = QDate::currentDate();
    if (const auto text = line.value(QStringLiteral("date"))) {
        date = QDate::fromString(*text, Qt::ISODate);
        if (!date.isValid() || date.year() < 1601 || date.year() > 9999)
            return UsageError(kCommand, QStringLiteral("%1 is not a date of the form YYYY-MM-DD").arg(*text));
    }

    // A conversion is asked on a terminal; a script that names a currency has asked for it.
    TerminalPrompt prompt(std::nullopt, true);

    const QString typed = *line.value(QStringLiteral("amount"));
    MoneyAmount amount;
    if (!IsAmountFieldText(typed) || FAILED(ParseAmountText(typed, amount))) {
        ShowFailed(u"Currency amount is in an invalid format.  Must be in xxxx.xx format.", u"Failed");
        return kExitFailure;
    }
    const QString home = HomeCurrencyCode().left(3);
    const QString currency = line.value(QStringLiteral("currency")).value_or(home).left(3);
    if (currency != home && FAILED(ConvertForeignAmount(currency, home, typed, nullptr, amount)))
        return kExitFailure;

    ReceiptFile receipt;
    if (const auto path = line.value(QStringLiteral("receipt"))) {
        if (FAILED(receipt.load(*path)))
            return kExitFailure;
    }

    ExpenseId id;
    if (FAILED(CreateExpenseRecord(id))) {
        ShowFailed(kUnableToSaveExpenseText, u"Error");
        return kExitFailure;
    }
    QString path;
    ExpenseRecord record = ZeroedRecord();
    if (FAILED(RecordPathFor(id, path)) || FAILED(ReadExpenseRecord(path, record))) {
        ShowFailed(kUnableToSaveExpenseText, u"Error");
        return kExitFailure;
    }
    SetRecordText(record.vendor, line.value(QStringLiteral("vendor")).value_or(QString()));
    SetRecordText(record.field1, line.value(QStringLiteral("field1")).value_or(QString()));
    SetRecordText(record.field2, line.value(QStringLiteral("field2")).value_or(QString()));
    const QString description = line.value(QStringLiteral("description")).value_or(QString());
    SetRecordText(record.description, description == QLatin1String("[no description]") ? QString() : description);
    record.amountWhole = amount.whole;
    record.amountHundredths = amount.hundredths;
    record.date = SystemTime{std::uint16_t(date.year()), std::uint16_t(date.month()), std::uint16_t(date.dayOfWeek() % 7),
                             std::uint16_t(date.day())};
    if (FAILED(AddListValue(kCategoriesList, RecordText(record.field1))))
        ShowFailed(u"Unable to store category name for future use.", u"Warning");
    if (FAILED(AddListValue(kTypesList, RecordText(record.field2))))
        ShowFailed(u"Unable to store type name for future use.", u"Warning");
    if (FAILED(WriteExpenseRecord(record))) {
        ShowFailed(kUnableToSaveExpenseText, u"Error");
        return kExitFailure;
    }
    if (receipt.isLoaded() && FAILED(receipt.storeInto(id)))
        return kExitFailure;
    std::printf("%s\n", qPrintable(GuidToRegistryForm(id)));
    return kExitSuccess;
}

} // namespace fdx::cli
