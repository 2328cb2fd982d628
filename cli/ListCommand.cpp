/*
 * Prints the expenses as tab-separated rows, followed by a line with the total. The words are
 * checked and turned into criteria first, LoadedExpenses then loads the records and builds the
 * list in the order asked for, and the rows are printed as that list gives them. Usage errors are
 * found before any record is read.
 */
#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "cli/LoadedExpenses.h"
#include "settings/Money.h"

#include <cstdio>

namespace fdx::cli {

namespace {

struct Choice {
    const char* word;
    std::uint32_t value;
};

constexpr Choice kFilters[] = { { "today", kFilterToday }, { "7days", kFilterSevenDays }, { "30days", kFilterThirtyDays },
    { "month", kFilterThisMonth }, { "year", kFilterThisYear }, { "all", kFilterAll } };
constexpr Choice kSorts[] = { { "merchant", kSortByMerchant }, { "date", kSortByDate }, { "amount", kSortByAmount } };

// The match is exact and case matters: "date" is found, "Date" is not. Returning an empty value
// lets the caller name the bad word in its error.
template <std::size_t N>
std::optional<std::uint32_t> Choose(const Choice (&choices)[N], const QString& word)
{
    for (const Choice& choice : choices) {
        if (word == QLatin1String(choice.word))
            return choice.value;
    }
    return std::nullopt;
}

// A record may come from someone else's backup, so its texts reach the terminal defanged:
// every C0 and C1 control character (escape sequences, and the tabs and line breaks that would
// break the columns) is shown as U+FFFD.
QString Cell(const QString& text)
{
    // Works on a copy and replaces one character by one, so the record stays untouched and the
    // text keeps its length.
    QString cell = text;
    for (QChar& c : cell) {
        const char16_t unit = c.unicode();
        // The second range starts at 0x7F, so DEL is replaced as well; the space at 0x20 and the
        // no-break space at 0xA0 stay.
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))
            c = QChar(QChar::ReplacementCharacter);
    }
    return cell;
}

} // namespace

int RunList(const QStringList& words)
{
    CommandLine line;
    QString error;
    if (!line.parse(words, { QStringLiteral("filter"), QStringLiteral("sort") },
            { QStringLiteral("ascending"), QStringLiteral("descending") }, error))
        return UsageError(QStringLiteral("list"), error);
    if (!line.arguments().isEmpty())
        return UsageError(QStringLiteral("list"), QStringLiteral("unexpected argument %1").arg(line.arguments().first()));
    if (line.has(QStringLiteral("ascending")) && line.has(QStringLiteral("descending")))
        return UsageError(QStringLiteral("list"), QStringLiteral("--ascending and --descending exclude each other"));

    // A criterion left empty means "not asked for", and LoadedExpenses::load then falls back to
    // the stored setting. That is why neither a default filter nor a default sort is filled in
    // here.
    ListCriteria criteria;
    if (const auto filter = line.value(QStringLiteral("filter"))) {
        criteria.filter = Choose(kFilters, *filter);
        if (!criteria.filter)
            return UsageError(QStringLiteral("list"), QStringLiteral("unknown filter %1").arg(*filter));
    }
    if (const auto sort = line.value(QStringLiteral("sort"))) {
        criteria.sort = Choose(kSorts, *sort);
        if (!criteria.sort)
            return UsageError(QStringLiteral("list"), QStringLiteral("unknown sort %1").arg(*sort));
    }
    // With neither switch the direction stays empty, which is different from asking for
    // descending.
    if (line.has(QStringLiteral("ascending")))
        criteria.ascending = true;
    if (line.has(QStringLiteral("descending")))
        criteria.ascending = false;

    LoadedExpenses expenses;
    if (FAILED(expenses.load(criteria)))
        return kExitFailure;
    for (const ExpenseRecord* record : expenses.list.entries()) {
        AmountText amount;
        JoinAmount(amount, record->amountWhole, record->amountHundredths);
        // An amount that cannot be formatted costs only its own cell: the row is still printed
        // with all its columns.
        if (FAILED(FormatCurrencyText(amount)))
            amount.text = QStringLiteral("?");
        // The date is padded with zeros, so 7 March 2024 reads 03/07/2024. The five texts go into
        // a single arg() call, which fills all places at once; chained calls would treat a "%5"
        // inside a vendor name as a place to fill.
        const QString row = QStringLiteral("%1/%2/%3\t%4\t%5\t%6\t%7\t%8")
                                .arg(record->date.month, 2, 10, QLatin1Char('0'))
                                .arg(record->date.day, 2, 10, QLatin1Char('0'))
                                .arg(record->date.year, 4, 10, QLatin1Char('0'))
                                .arg(amount.text, Cell(RecordText(record->vendor)), Cell(RecordText(record->field1)),
                                    Cell(RecordText(record->field2)), Cell(RecordText(record->description)));
        std::printf("%s\n", row.toUtf8().constData());
    }
    QString total;
    // By now the rows have been printed, so a caller must look at the exit status to know that the
    // total is absent.
    if (FAILED(expenses.list.TotalText(total))) {
        std::fprintf(stderr, "fendrix-cli: the total could not be formatted\n");
        return kExitFailure;
    }
    std::printf("%s\n", total.toUtf8().constData());
    return kExitSuccess;
}

} // namespace fdx::cli
