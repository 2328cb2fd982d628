/*
 * Feeds tagged receipt texts to ParseRecognitionResult and compares the ExpenseRecord it fills. A
 * table of cases drives one parameterised test over tags that are absent, empty, unclosed, out of
 * order or unreadable; a separate test covers the optional user fields and the header fields that
 * parsing must leave alone. The table fixes which tags are essential: a missing vendor or an
 * unreadable ID or amount fails the whole text, whereas a missing or unreadable date only leaves
 * the date zero.
 */
#include "sync/RecognitionResult.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace fdx {
namespace {

// One text with the HRESULT and field values expected from it. Failing cases expect zeros and an
// empty vendor even where an amount was readable, as in NoVendorFails with its 12.50, so a failed
// parse must not leave half a result in the record.
struct ParseCase {
    const char* name;
    std::string text;
    HRESULT result;
    std::uint32_t serviceNumber;
    std::uint16_t year, month, day;
    std::int32_t whole, hundredths;
    const char16_t* vendor;
};

// A valid amount and vendor, appended to the cases about ID and date so that these two cannot be
// what fails. It has to stay above kCases, whose initialisers read it: such objects are
// initialised in the order of their definition.
const std::string kFullTail = "<ExpenseAmount>12.50</ExpenseAmount><ExpenseVendor>Cafe</ExpenseVendor>";

// Amounts are split at the point, so $3.07 gives whole 3 and hundredths 7. Dates are taken as
// month, day, year whatever the separator, so 15.03.2009 gives month 15 and day 3 and still
// succeeds.
const ParseCase kCases[] = {
    { "AllTagsInOrder", "<ExpenseID>7</ExpenseID><ExpenseDate>3/15/2009</ExpenseDate>" + kFullTail, S_OK, 7, 2009, 3, 15, 12, 50,
        u"Cafe" },
    { "TwoDigitYearIsOfThisCentury", "<ExpenseDate>3/15/09</ExpenseDate>" + kFullTail, S_OK, 0, 2009, 3, 15, 12, 50, u"Cafe" },
    { "AnySeparatorCharacter", "<ExpenseDate>3-15-2009</ExpenseDate>" + kFullTail, S_OK, 0, 2009, 3, 15, 12, 50, u"Cafe" },
    { "DayFirstIsReadAsMonthFirst", "<ExpenseDate>15.03.2009</ExpenseDate>" + kFullTail, S_OK, 0, 2009, 15, 3, 12, 50, u"Cafe" },
    { "ADateThatDoesNotScanStaysZero", "<ExpenseDate>March 15</ExpenseDate>" + kFullTail, S_OK, 0, 0, 0, 0, 12, 50, u"Cafe" },
    { "ADateWithoutYearStaysZero", "<ExpenseDate>3/15</ExpenseDate>" + kFullTail, S_OK, 0, 0, 0, 0, 12, 50, u"Cafe" },
    { "NoDateTagLeavesTheDateZero", kFullTail, S_OK, 0, 0, 0, 0, 12, 50, u"Cafe" },
    { "AnEmptyIdIsSkipped", "<ExpenseID></ExpenseID>" + kFullTail, S_OK, 0, 0, 0, 0, 12, 50, u"Cafe" },
    { "ANonNumericIdFailsTheWhole", "<ExpenseID>abc</ExpenseID>" + kFullTail, E_FAIL, 0, 0, 0, 0, 0, 0, u"" },
    { "AnIdReadsUpToItsFirstNonDigit", "<ExpenseID> 42x</ExpenseID>" + kFullTail, S_OK, 42, 0, 0, 0, 12, 50, u"Cafe" },
    { "VendorBeforeAmountIsMissed", "<ExpenseVendor>Cafe</ExpenseVendor><ExpenseAmount>12.50</ExpenseAmount>", E_FAIL, 0, 0, 0, 0,
        0, 0, u"" },
    { "NoVendorFails", "<ExpenseAmount>12.50</ExpenseAmount>", E_FAIL, 0, 0, 0, 0, 0, 0, u"" },
    { "AnEmptyVendorFails", "<ExpenseAmount>1</ExpenseAmount><ExpenseVendor></ExpenseVendor>", E_FAIL, 0, 0, 0, 0, 0, 0, u"" },
    { "AnAmountThatDoesNotParseFails", "<ExpenseAmount>12,50</ExpenseAmount><ExpenseVendor>Cafe</ExpenseVendor>", E_FAIL, 0, 0, 0,
        0, 0, 0, u"" },
    { "NoAmountIsZero", "<ExpenseVendor>Cafe</ExpenseVendor>", S_OK, 0, 0, 0, 0, 0, 0, u"Cafe" },
    { "AnAmountWithDollarSign", "<ExpenseAmount>$3.07</ExpenseAmount><ExpenseVendor>Cafe</ExpenseVendor>", S_OK, 0, 0, 0, 0, 3, 7,
        u"Cafe" },
    { "AnUnclosedTagIsSkipped", "<ExpenseDate>3/15/2009" + kFullTail, S_OK, 0, 0, 0, 0, 12, 50, u"Cafe" },
    { "Windows1252BecomesUnicode", "<ExpenseVendor>Caf\xE9 \x80</ExpenseVendor>", S_OK, 0, 0, 0, 0, 0, 0, u"Caf\u00E9 \u20AC" },
    { "ASixtyCharacterVendorKeepsFortyNine", "<ExpenseVendor>" + std::string(60, 'v') + "</ExpenseVendor>", S_OK, 0, 0, 0, 0, 0,
        0, u"vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv" },
    { "EmptyText", "", E_FAIL, 0, 0, 0, 0, 0, 0, u"" },
};

// Cases are named by their name alone in the test list.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParseRecognitionResultTest : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ParseRecognitionResultTest, ReadsTheTagsInTheirOrder)
{
    const ParseCase& c = GetParam();
    ExpenseRecord record;
    EXPECT_EQ(ParseRecognitionResult(c.text.c_str(), record), c.result);
    EXPECT_EQ(record.serviceNumber, c.serviceNumber);
    EXPECT_EQ(record.date.year, c.year);
    EXPECT_EQ(record.date.month, c.month);
    EXPECT_EQ(record.date.day, c.day);
    EXPECT_EQ(record.amountWhole, c.whole);
    EXPECT_EQ(record.amountHundredths, c.hundredths);
    EXPECT_EQ(RecordText(record.vendor), QString::fromUtf16(c.vendor));
}

// GoogleTest wants these names unique and made of letters, digits and underscores, which limits
// what a case may be called.
INSTANTIATE_TEST_SUITE_P(Results, ParseRecognitionResultTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST(ParseRecognitionResult, FillsTheUserFieldsAndNothingOfTheRecordHeader)
{
    const std::string text = "<ExpenseID>9</ExpenseID><ExpenseDate>12/31/2026</ExpenseDate><ExpenseAmount>5</ExpenseAmount>"
                             "<ExpenseVendor>Shop</ExpenseVendor><ExpenseCategory>Meals</ExpenseCategory>"
                             "<ExpenseType>Client</ExpenseType><ExpenseDescription>"
        + std::string(60, 'd') + "</ExpenseDescription>";
    ExpenseRecord record;
    ASSERT_EQ(ParseRecognitionResult(text.c_str(), record), S_OK);
    EXPECT_EQ(RecordText(record.field1), QStringLiteral("Meals"));
    EXPECT_EQ(RecordText(record.field2), QStringLiteral("Client"));
    // Of the 60 characters in the text 49 are kept, the same cut as for the vendor.
    EXPECT_EQ(RecordText(record.description), QString(49, u'd'));
    // The ExpenseID of 9 must not reach the record's own id; the table above expects that number
    // in serviceNumber.
    EXPECT_EQ(record.headerSize, 0u);
    EXPECT_EQ(record.magic[0], 0);
    EXPECT_EQ(record.id, ExpenseId());
    EXPECT_EQ(record.flags, 0u);
    EXPECT_EQ(record.date.dayOfWeek, 0);
    EXPECT_EQ(record.date.hour, 0);
}

} // namespace
} // namespace fdx
