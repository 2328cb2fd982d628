#include "sync/service/RecognitionResultText.h"

#include "platform/TextCodec.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fdx {

namespace {

// What a new expense is called until the user names its vendor.
constexpr char kPlaceholderVendor[] = "[T.B.D.]";

// A value may hold no markup: a "<" read off a receipt would end the tag early.
std::string Tagged(const char* tag, std::string value)
{
    std::erase_if(value, [](char c) { return c == '<' || c == '>' || c == '\r' || c == '\n'; });
    return std::string("<") + tag + ">" + value + "</" + tag + ">\n";
}

std::string Windows1252(const QString& text)
{
    return ToWindows1252(text).toStdString();
}

// The amount as a person would type it: whole units and hundredths, the sign in front.
// The parse floors the value, so -2 units and 50 hundredths are -1.50.
std::string AmountText(std::int32_t whole, std::int32_t hundredths)
{
    const long long cents = static_cast<long long>(whole) * 100 + hundredths;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100, std::llabs(cents) % 100);
    return text;
}

std::string DateText(int month, int day, int year)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%d", month, day, year);
    return text;
}

QString CurrentVendor(const FdxExpenseRecord& record)
{
    const auto* units = reinterpret_cast<const char16_t*>(record.vendor);
    const auto* end = std::find(units, units + std::size(record.vendor), u'\0');
    return QString(reinterpret_cast<const QChar*>(units), end - units);
}

} // namespace

std::string BuildRecognitionResult(const ReceiptFields& read, const FdxExpenseRecord* current)
{
    std::string text;
    if (current)
        text += Tagged("ExpenseID", std::to_string(current->serviceNumber));
    if (read.hasDate())
        text += Tagged("ExpenseDate", DateText(read.month, read.day, read.year));
    else if (current && current->date[1] != 0)
        text += Tagged("ExpenseDate", DateText(current->date[1], current->date[3], current->date[0]));
    if (!read.total.empty())
        text += Tagged("ExpenseAmount", read.total);
    else if (current)
        text += Tagged("ExpenseAmount", AmountText(current->amountWhole, current->amountHundredths));
    std::string vendor = Windows1252(QString::fromStdString(read.vendor));
    if (vendor.empty() && current)
        vendor = Windows1252(CurrentVendor(*current).trimmed());
    if (vendor.empty() && current)
        vendor = kPlaceholderVendor;
    if (!vendor.empty())
        text += Tagged("ExpenseVendor", vendor);
    return text;
}

} // namespace fdx
