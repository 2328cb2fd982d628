/*
 * Finds the first believable date in the lines of a receipt. Each line has misread digits
 * repaired, then is searched with a fixed list of patterns, and each match is turned into month,
 * day and year by the order its pattern names. A match that gives an impossible date is dropped
 * and the search goes on, so the patterns may be loose. An earlier line wins over a later one, and
 * within a line an earlier pattern over a later one.
 */
#include "sync/service/ReceiptText.h"

#include <array>
#include <cctype>
#include <regex>

namespace fdx {

namespace {

constexpr std::array<const char*, 12> kMonths
    = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" };

// The recogniser sometimes reads a faded 0 as O and a 1 as l or I; inside a run that is
// mostly digits they can only be digits.
std::string DigitsRepaired(const std::string& line)
{
    std::string repaired = line;
    std::size_t start = 0;
    while (start < repaired.size()) {
        std::size_t end = repaired.find(' ', start);
        if (end == std::string::npos)
            end = repaired.size();
        int digits = 0;
        for (std::size_t i = start; i < end; ++i)
            digits += std::isdigit(static_cast<unsigned char>(repaired[i])) ? 1 : 0;
        // Two real digits are needed before letters are replaced, so words such as "Oct" or "Oil"
        // stay as they are. "O3/l5/2OO9" has four and becomes "03/15/2009".
        if (digits >= 2) {
            for (std::size_t i = start; i < end; ++i) {
                char& c = repaired[i];
                if (c == 'O' || c == 'o')
                    c = '0';
                else if (c == 'l' || c == 'I' || c == '|')
                    c = '1';
            }
        }
        start = end + 1;
    }
    return repaired;
}

// Compares the first three letters only, in any case, so "Sept" and "September" both give 9. Any
// other word gives 0, which Plausible then rejects; that is how "Total 12 2009" fails to be a
// date.
int MonthFromName(const std::string& name)
{
    std::string upper;
    for (std::size_t i = 0; i < 3 && i < name.size(); ++i)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (upper == kMonths[i])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Two-digit years all fall in 2000 to 2099: 9 becomes 2009.
int FullYear(int year)
{
    return year < 100 ? 2000 + year : year;
}

bool Plausible(int month, int day, int year)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1990 && year <= 2099;
}

// A pattern has exactly three capturing groups, and the order says which of them is the day, the
// month and the year. A new order needs its own case in ReadForm.
struct DateForm {
    std::regex pattern;
    enum Order { MonthDayYear, DayMonthYear, YearMonthDay, NameDayYear, DayNameYear } order;
};

const std::vector<DateForm>& DateForms()
{
    // Built once: a regex is costly to compile.
    static const std::vector<DateForm> forms = {
        { std::regex(R"((\d{4})\s?[-/.]\s?(\d{1,2})\s?[-/.]\s?(\d{1,2})(?!\d))"), DateForm::YearMonthDay },
        { std::regex(R"((?:^|[^\d])(\d{1,2})\s?[/-]\s?(\d{1,2})\s?[/-]\s?(\d{4}|\d{2})(?!\d))"), DateForm::MonthDayYear },
        { std::regex(R"((?:^|[^\d])(\d{1,2})\s?\.\s?(\d{1,2})\s?\.\s?(\d{4}|\d{2})(?!\d))"), DateForm::DayMonthYear },
        { std::regex(R"(([A-Za-z]{3,9})\.?\s?(\d{1,2})(?:st|nd|rd|th)?,?\s?(\d{4}))"), DateForm::NameDayYear },
        { std::regex(R"((?:^|[^\d])(\d{1,2})\s?([A-Za-z]{3,9})\.?,?\s?(\d{4}))"), DateForm::DayNameYear },
    };
    return forms;
}

// The groups hold at most four digits, so stoi cannot overflow. The outputs are written even when
// the result is false.
bool ReadForm(const DateForm& form, const std::smatch& match, int& month, int& day, int& year)
{
    const auto number = [&match](std::size_t i) { return std::stoi(match[i].str()); };
    switch (form.order) {
    case DateForm::YearMonthDay:
        year = number(1);
        month = number(2);
        day = number(3);
        break;
    case DateForm::MonthDayYear:
        month = number(1);
        day = number(2);
        year = FullYear(number(3));
        // 15/03/2009 gives month 15 and day 3, which are swapped to 15 March. 03/04/2009 fits as
        // it stands and remains March 4.
        if (month > 12 && day <= 12)
            std::swap(month, day);
        break;
    case DateForm::DayMonthYear:
        day = number(1);
        month = number(2);
        year = FullYear(number(3));
        break;
    case DateForm::NameDayYear:
        month = MonthFromName(match[1].str());
        day = number(2);
        year = number(3);
        break;
    case DateForm::DayNameYear:
        day = number(1);
        month = MonthFromName(match[2].str());
        year = number(3);
        break;
    }
    return Plausible(month, day, year);
}

} // namespace

bool FindDate(const std::vector<std::string>& lines, int& month, int& day, int& year)
{
    for (const std::string& line : lines) {
        const std::string repaired = DigitsRepaired(line);
        for (const DateForm& form : DateForms()) {
            // The matches point into the repaired line, which must outlive this loop. The results
            // go to locals first, so the caller's values are untouched unless a date is found.
            for (std::sregex_iterator it(repaired.begin(), repaired.end(), form.pattern), end; it != end; ++it) {
                int m = 0;
                int d = 0;
                int y = 0;
                if (ReadForm(form, *it, m, d, y)) {
                    month = m;
                    day = d;
                    year = y;
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace fdx
