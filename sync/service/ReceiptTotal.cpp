/*
 * Picks the total out of a receipt's lines. Each line gives at most one amount, in whole cents so
 * that sums compare exactly, and a kind taken from its words. The first subtotal and the first tax
 * are remembered, and their sum serves to confirm a candidate or to stand in for one. Amounts on
 * lines with a ranked keyword are scored and the best wins; without one the sum is used, then the
 * largest amount. The evidence reported tells the caller which of these steps gave the answer.
 */
#include "sync/service/ReceiptText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <regex>

namespace fdx {

namespace {

// What the words of a line say its amount is.
enum class LineKind { Plain, Excluded, Subtotal, Tax, Card, Balance, Total, TotalDue };

// The line is an index into the caller's lines, kept so that an amount can be placed above or
// below the subtotal.
struct Amount {
    long cents = 0;
    std::size_t line = 0;
    LineKind kind = LineKind::Plain;
};

// Anything but an ASCII letter ends a word, so "SUB-TOTAL: 25.50" gives SUB and TOTAL. The blank
// added to the line flushes a word that stands at its end.
std::vector<std::string> UpperWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : line + ' ') {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    return words;
}

// Whether the two words differ by at most one letter changed, added or dropped.
bool WithinOneEdit(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < shorter.size() && shorter[i] == longer[i])
        ++i;
    // The loop stopped at the first difference. With equal lengths that letter is skipped in both
    // words (TOTAL, TOTAI); otherwise only the longer word's extra letter is skipped (TOTAL,
    // TOTA). The rest must then be identical.
    const std::size_t skip = shorter.size() == longer.size() ? 1 : 0;
    return std::equal(shorter.begin() + static_cast<long>(i + skip), shorter.end(), longer.begin() + static_cast<long>(i + 1));
}

// Long keywords survive one misread letter; short ones must be read exactly.
bool Says(const std::vector<std::string>& words, const char* keyword)
{
    const std::string key(keyword);
    return std::any_of(words.begin(), words.end(),
        [&key](const std::string& word) { return key.size() >= 5 ? WithinOneEdit(word, key) : word == key; });
}

// The first group that matches decides, so the order matters: "CHANGE DUE" must be excluded before
// DUE is looked for, and "SUB TOTAL" must be a subtotal before TOTAL is.
LineKind KindOf(const std::string& line)
{
    const std::vector<std::string> words = UpperWords(line);
    const auto says = [&words](std::initializer_list<const char*> keys) {
        return std::any_of(keys.begin(), keys.end(), [&words](const char* key) { return Says(words, key); });
    };
    // A suggested tip shows what the bill comes to with the tip: more than the total, never it.
    if (says({ "TIP", "TIPS", "GRATUITY", "SUGGESTED", "CASH", "CHANGE", "TENDERED", "TENDER", "SAVINGS", "SAVED" }))
        return LineKind::Excluded;
    if (says({ "SUBTOTAL", "SUB" }))
        return LineKind::Subtotal;
    if (says({ "TAX", "VAT", "GST", "HST" }))
        return LineKind::Tax;
    if (says({ "DUE", "GRAND" }))
        return LineKind::TotalDue;
    if (says({ "TOTAL", "TTL", "TOT" }))
        return LineKind::Total;
    if (says({ "BALANCE", "AMOUNT", "AMT" }))
        return LineKind::Balance;
    if (says({ "VISA", "MASTERCARD", "AMEX", "DEBIT", "CREDIT", "CARD" }))
        return LineKind::Card;
    return LineKind::Plain;
}

// The last amount of the line: digits, a point (or a misread comma) and two digits, not part
// of a date (15.03.2009), a rate (8.25%) or a longer number.
std::optional<long> LastAmount(const std::string& line)
{
    // In 15.03.2009 the lookahead rejects "15.03" because a point and a digit follow, and "03.20"
    // fails because a point stands before it. Six digits before the point keep the cents within a
    // 32-bit long.
    static const std::regex pattern(R"((?:^|[^\d.,])(\d{1,6})\s?[.,]\s?(\d{2})(?![\d%]|[.,]\d))");
    std::optional<long> found;
    for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it)
        found = std::stol((*it)[1].str()) * 100 + std::stol((*it)[2].str());
    return found;
}

// The gaps work together with the bonus and penalty in FindTotal, so change them together. A kind
// with rank 0 is never a candidate by keyword, though its amount can still be the largest.
int Rank(LineKind kind)
{
    switch (kind) {
    case LineKind::TotalDue:
        return 100;
    case LineKind::Total:
        return 90;
    case LineKind::Balance:
        return 80;
    case LineKind::Card:
        return 30;
    default:
        return 0;
    }
}

std::string MoneyText(long cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, cents % 100);
    return text;
}

} // namespace

std::string FindTotal(const std::vector<std::string>& lines, TotalEvidence* evidence)
{
    TotalEvidence ignored = TotalEvidence::None;
    TotalEvidence& basis = evidence ? *evidence : ignored;
    std::vector<Amount> amounts;
    std::optional<Amount> subtotal;
    std::optional<Amount> tax;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<long> cents = LastAmount(lines[i]);
        if (!cents)
            continue;
        const Amount amount { *cents, i, KindOf(lines[i]) };
        if (amount.kind == LineKind::Excluded)
            continue;
        if (amount.kind == LineKind::Subtotal && !subtotal)
            subtotal = amount;
        if (amount.kind == LineKind::Tax && !tax)
            tax = amount;
        amounts.push_back(amount);
    }
    // Stays empty unless both lines were found; a subtotal alone confirms nothing.
    const std::optional<long> sum = subtotal && tax ? std::optional<long>(subtotal->cents + tax->cents) : std::optional<long>();

    const Amount* best = nullptr;
    int bestScore = 0;
    for (const Amount& amount : amounts) {
        int score = Rank(amount.kind);
        if (score == 0)
            continue;
        // With a subtotal of 25.50 and a tax of 2.23, a TOTAL line of 27.73 scores 90 + 60 = 150
        // and beats an AMOUNT DUE line with another amount at 100.
        if (sum && amount.cents == *sum)
            score += 60;
        // A card line above the subtotal falls to 30 - 50 = -20 and cannot win unless it equals
        // the sum, while a total there keeps 40.
        if (subtotal && amount.line < subtotal->line)
            score -= 50;
        // Of equal scores the upper line stays, since a later one must score more.
        if (score > bestScore) {
            best = &amount;
            bestScore = score;
        }
    }
    if (best) {
        basis = sum && best->cents == *sum ? TotalEvidence::Confirmed : TotalEvidence::Keyword;
        return MoneyText(best->cents);
    }
    if (sum) {
        basis = TotalEvidence::SubtotalPlusTax;
        return MoneyText(*sum);
    }
    const auto largest
        = std::max_element(amounts.begin(), amounts.end(), [](const Amount& a, const Amount& b) { return a.cents < b.cents; });
    // Reached with no amounts when no line had one or all of them were excluded.
    if (largest == amounts.end()) {
        basis = TotalEvidence::None;
        return {};
    }
    basis = TotalEvidence::LargestAmount;
    return MoneyText(largest->cents);
}

} // namespace fdx
