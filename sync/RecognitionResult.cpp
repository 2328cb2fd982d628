/*
 * Turns a service's tagged text into an expense record in one forward pass. ParseRecognitionResult
 * walks the tag table with a single offset, which FindValue moves past each value it finds, and
 * gives the value to the reader for its tag: plain number scanning for the id, ReadDate for the
 * date, ParseAmountText for the amount and SetRecordText for the rest. A tag without a value is
 * skipped and leaves its field zeroed. The record is zeroed at the start and again on failure, so
 * a failed parse leaves no partial data.
 */
#include "sync/RecognitionResult.h"

#include "platform/TextCodec.h"
#include "settings/Money.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fdx {
namespace {

// The order must match kResultTags, because one loop index picks both the table entry and the
// switch case.
enum Tag { kIdTag, kDateTag, kAmountTag, kVendorTag, kCategoryTag, kTypeTag, kDescriptionTag, kTagCount };

// The value of the first "<tag>…</tag>" at or after `from`, with `from` moved past it. A tag
// that is missing, unclosed or empty leaves `from` where it was.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view tag, std::size_t& from)
{
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::size_t opened = text.find(open, from);
    if (opened == std::string_view::npos)
        return std::nullopt;
    const std::size_t closed = text.find(close, opened);
    if (closed == std::string_view::npos)
        return std::nullopt;
    const std::size_t begin = opened + open.size();
    if (closed <= begin)
        return std::nullopt;
    // With the ExpenseID tag at offset 0 and the value 7, begin is 11, closed is 12 and from
    // becomes 24.
    from = closed + close.size();
    return text.substr(begin, closed - begin);
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One "%u" conversion as the C library reads it: blanks skipped, an optional sign (a minus
// negates modulo 2^32), at least one digit; reading stops at the first other character.
// Digits past 32 bits wrap.
bool ScanUnsigned(std::string_view text, std::size_t& at, std::uint32_t& value)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t digits = at;
    std::uint32_t read = 0;
    // Unsigned arithmetic makes the wrap well defined: 4294967297 reads as 1.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        read = read * 10u + static_cast<std::uint32_t>(text[at++] - '0');
    if (at == digits)
        return false;
    value = negative ? 0u - read : read;
    return true;
}

// "%u%c%u%c%u": month, any one character, day, any one character, year.
bool ScanDate(std::string_view text, std::uint32_t& month, std::uint32_t& day, std::uint32_t& year)
{
    std::size_t at = 0;
    // A number that ends the text fails here, since a separator and another number must follow.
    if (!ScanUnsigned(text, at, month) || at >= text.size())
        return false;
    ++at;
    if (!ScanUnsigned(text, at, day) || at >= text.size())
        return false;
    ++at;
    return ScanUnsigned(text, at, year);
}

QString ValueText(std::string_view value)
{
    // The cut comes after decoding, and it applies to the amount text too, before that is parsed.
    return FromWindows1252(QByteArray(value.data(), static_cast<qsizetype>(value.size()))).left(kResultValueLength);
}

void ReadDate(std::string_view value, SystemTime& date)
{
    date = SystemTime();
    std::uint32_t month = 0;
    std::uint32_t day = 0;
    std::uint32_t year = 0;
    // A date that does not scan stays zeroed and does not fail the result. The value 3/14/25 gives
    // month 3, day 14 and year 2025.
    if (!ScanDate(value, month, day, year))
        return;
    // A two-digit year is of this century.
    if (year < 100)
        year += 2000;
    date.year = static_cast<std::uint16_t>(year);
    date.month = static_cast<std::uint16_t>(month);
    date.day = static_cast<std::uint16_t>(day);
}

} // namespace

HRESULT ParseRecognitionResult(const char* text, ExpenseRecord& record)
{
    static_assert(std::size(kResultTags) == kTagCount);
    record = ZeroedRecord();
    if (text == nullptr)
        return E_FAIL;
    const std::string_view all(text);
    std::size_t from = 0;
    bool amountFailed = false;
    for (int tag = 0; tag < kTagCount; ++tag) {
        const std::optional<std::string_view> value = FindValue(all, kResultTags[tag], from);
        if (!value)
            continue;
        switch (tag) {
        case kIdTag: {
            std::size_t at = 0;
            // Only the leading number counts, so 42abc gives 42. A missing id tag never gets here
            // and is no failure.
            if (!ScanUnsigned(*value, at, record.serviceNumber)) {
                record = ZeroedRecord();
                return E_FAIL;
            }
            break;
        }
        case kDateTag:
            ReadDate(*value, record.date);
            break;
        case kAmountTag: {
            MoneyAmount amount;
            // The failure is remembered and decided after the loop. Without an amount tag the flag
            // stays false, and the result can succeed with a zero amount.
            amountFailed = FAILED(ParseAmountText(ValueText(*value), amount));
            record.amountWhole = amountFailed ? 0 : amount.whole;
            record.amountHundredths = amountFailed ? 0 : amount.hundredths;
            break;
        }
        case kVendorTag:
            SetRecordText(record.vendor, ValueText(*value));
            break;
        case kCategoryTag:
            SetRecordText(record.field1, ValueText(*value));
            break;
        case kTypeTag:
            SetRecordText(record.field2, ValueText(*value));
            break;
        case kDescriptionTag:
            SetRecordText(record.description, ValueText(*value));
            break;
        }
    }
    // The vendor is empty when its tag was missing or passed over, as when it stands before an
    // amount that was found.
    if (amountFailed || record.vendor[0] == u'\0') {
        record = ZeroedRecord();
        return E_FAIL;
    }
    return S_OK;
}

} // namespace fdx
