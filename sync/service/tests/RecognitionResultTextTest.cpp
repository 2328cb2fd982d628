/*
 * Checks the tagged text built from what was read off a receipt and from the expense's current
 * values. Fields that were read win; the others fall back to the current record, and with no
 * record their tags are left out. The tags keep one order: id, date, amount, vendor.
 */
#include "sync/service/RecognitionResultText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace fdx;

namespace {

// Builds a current record with a fixed service number and the date 12/24/2026. The date array
// holds year, month and day at indexes 0, 1 and 3; index 2 stays zero.
FdxExpenseRecord CurrentExpense(const char16_t* vendor, std::int32_t whole, std::int32_t hundredths)
{
    FdxExpenseRecord record;
    std::memset(&record, 0, sizeof record);
    record.serviceNumber = 7;
    record.amountWhole = whole;
    record.amountHundredths = hundredths;
    record.date[0] = 2026;
    record.date[1] = 12;
    record.date[3] = 24;
    // Stops one place short of the array's end, so the zero from memset always terminates the
    // vendor and a longer name is cut.
    for (std::size_t i = 0; vendor[i] != u'\0' && i + 1 < std::size(record.vendor); ++i)
        record.vendor[i] = static_cast<std::uint16_t>(vendor[i]);
    return record;
}

// Zeros for the date and empty strings for the rest stand for fields that were not read.
ReceiptFields Read(const char* vendor, int month, int day, int year, const char* total)
{
    ReceiptFields fields;
    fields.vendor = vendor;
    fields.month = month;
    fields.day = day;
    fields.year = year;
    fields.total = total;
    return fields;
}

struct ResultCase {
    const char* name;
    ReceiptFields read;
    FdxExpenseRecord current;
    const char* text;
};

TEST(RecognitionResultTextTest, ReadFieldsAndCurrentValuesInTagOrder)
{
    // The hundredths are added to the signed whole part: -2 and 50 give -1.50, not -2.50, while 12
    // and 5 give 12.05. A vendor of two spaces counts as none. In the last row the two UTF-8 bytes
    // of the accented e and the three of the euro sign each become a single byte.
    const ResultCase cases[] = {
        { "every field read", Read("HARBOR CAFE", 3, 15, 2009, "27.73"), CurrentExpense(u"[T.B.D.]", 0, 0),
            "<ExpenseID>7</ExpenseID>\n<ExpenseDate>3/15/2009</ExpenseDate>\n<ExpenseAmount>27.73</ExpenseAmount>\n"
            "<ExpenseVendor>HARBOR CAFE</ExpenseVendor>\n" },
        { "nothing read: the current values", Read("", 0, 0, 0, ""), CurrentExpense(u"Lunch", 12, 5),
            "<ExpenseID>7</ExpenseID>\n<ExpenseDate>12/24/2026</ExpenseDate>\n<ExpenseAmount>12.05</ExpenseAmount>\n"
            "<ExpenseVendor>Lunch</ExpenseVendor>\n" },
        { "a negative amount reads back as it was", Read("Shop", 1, 2, 2020, ""), CurrentExpense(u"x", -2, 50),
            "<ExpenseID>7</ExpenseID>\n<ExpenseDate>1/2/2020</ExpenseDate>\n<ExpenseAmount>-1.50</ExpenseAmount>\n"
            "<ExpenseVendor>Shop</ExpenseVendor>\n" },
        { "no vendor anywhere: the placeholder, so that the result applies", Read("", 1, 2, 2020, "3.00"),
            CurrentExpense(u"  ", 0, 0),
            "<ExpenseID>7</ExpenseID>\n<ExpenseDate>1/2/2020</ExpenseDate>\n<ExpenseAmount>3.00</ExpenseAmount>\n"
            "<ExpenseVendor>[T.B.D.]</ExpenseVendor>\n" },
        { "markup read off a receipt cannot end a tag", Read("A<B>C", 1, 2, 2020, "3.00"), CurrentExpense(u"x", 0, 0),
            "<ExpenseID>7</ExpenseID>\n<ExpenseDate>1/2/2020</ExpenseDate>\n<ExpenseAmount>3.00</ExpenseAmount>\n"
            "<ExpenseVendor>ABC</ExpenseVendor>\n" },
        { "the vendor in Windows-1252", Read("Caf\xc3\xa9 \xe2\x82\xac", 1, 2, 2020, "3.00"), CurrentExpense(u"x", 0, 0),
            "<ExpenseID>7</ExpenseID>\n<ExpenseDate>1/2/2020</ExpenseDate>\n<ExpenseAmount>3.00</ExpenseAmount>\n"
            "<ExpenseVendor>Caf\xe9 \x80</ExpenseVendor>\n" },
    };
    for (const ResultCase& c : cases)
        EXPECT_EQ(BuildRecognitionResult(c.read, &c.current), c.text) << c.name;
}

TEST(RecognitionResultTextTest, WithoutAnExpenseOnlyWhatWasRead)
{
    EXPECT_EQ(BuildRecognitionResult(Read("HARBOR CAFE", 0, 0, 0, "4.10"), nullptr),
        "<ExpenseAmount>4.10</ExpenseAmount>\n<ExpenseVendor>HARBOR CAFE</ExpenseVendor>\n");
    EXPECT_EQ(BuildRecognitionResult(Read("", 0, 0, 0, ""), nullptr), "");
}

TEST(RecognitionResultTextTest, AnExpenseWithoutDateKeepsItsDateOut)
{
    FdxExpenseRecord current = CurrentExpense(u"Shop", 1, 0);
    // A zero date in the record counts as no date, so the tag is missing rather than printed as
    // 0/0/0.
    std::memset(current.date, 0, sizeof current.date);
    EXPECT_EQ(BuildRecognitionResult(Read("", 0, 0, 0, ""), &current),
        "<ExpenseID>7</ExpenseID>\n<ExpenseAmount>1.00</ExpenseAmount>\n<ExpenseVendor>Shop</ExpenseVendor>\n");
}

} // namespace
