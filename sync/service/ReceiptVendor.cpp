#include "sync/service/ReceiptText.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace fdx {

namespace {

// Only the first lines of a receipt can hold the shop's name.
constexpr std::size_t kHeaderLines = 6;

bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool LooksLikePhone(const std::string& line)
{
    static const std::regex phone(R"(\(?\d{3}\)?[\s.-]*\d{3}[\s.-]*\d{4})");
    static const std::regex word(R"(\b(TEL|PHONE|FAX|PH)\b)", std::regex::icase);
    return std::regex_search(line, phone) || std::regex_search(line, word);
}

// A street line starts with a house number; a town line ends with a state and ZIP code.
bool LooksLikeAddress(const std::string& line)
{
    static const std::regex street(R"(^\d+[A-Za-z]?\s+\S+)");
    static const std::regex town(R"([A-Za-z]+,?\s+[A-Z]{2}\s+\d{5})");
    static const std::regex suffix(
        R"(\b(ST|STREET|AVE|AVENUE|RD|ROAD|BLVD|DR|DRIVE|SUITE|STE|HWY|LANE|LN)\b\.?)", std::regex::icase);
    return std::regex_search(line, street) || std::regex_search(line, town)
        || (std::regex_search(line, suffix)
            && std::any_of(line.begin(), line.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
}

// Real words: mostly letters, at least one word of three, not a banner of stars or dashes.
bool HasRealWords(const std::string& line)
{
    int letters = 0;
    int others = 0;
    int run = 0;
    int longestRun = 0;
    for (const char c : line) {
        if (c == ' ')
            continue;
        if (IsLetter(c)) {
            ++letters;
            longestRun = std::max(longestRun, ++run);
        } else {
            ++others;
            run = 0;
        }
    }
    return longestRun >= 3 && letters >= 3 * others;
}

bool IsGreeting(const std::string& line)
{
    static const std::regex greeting(R"(\b(WELCOME|RECEIPT|CUSTOMER COPY|ORDER|INVOICE)\b)", std::regex::icase);
    return std::regex_search(line, greeting);
}

// Marks the recogniser reads from the paper's edge or a crease, before or after the name.
std::string Trimmed(const std::string& line)
{
    const auto keep = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if(line.begin(), line.end(), keep);
    const auto last = std::find_if(line.rbegin(), line.rend(), keep).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

std::string FindVendor(const std::vector<std::string>& lines)
{
    int month = 0, day = 0, year = 0;
    const std::size_t count = std::min(lines.size(), kHeaderLines);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string line = Trimmed(lines[i]);
        if (line.empty() || !HasRealWords(line) || LooksLikePhone(line) || LooksLikeAddress(line) || IsGreeting(line))
            continue;
        if (FindDate({ line }, month, day, year))
            continue;
        return line;
    }
    return {};
}

} // namespace fdx
