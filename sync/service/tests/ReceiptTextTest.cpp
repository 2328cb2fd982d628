/*
 * Checks the functions that turn recognised text into a date, a total, a vendor and clean lines,
 * with no picture involved. The first three tests each walk a table of short receipts and put the
 * row's name into the failure message, so one bad row does not hide the rest. The tables hold both
 * accepted forms and near misses that must be turned down.
 */
#include "sync/service/ReceiptText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fdx;

namespace {

using Lines = std::vector<std::string>;

struct DateCase {
    const char* name;
    Lines lines;
    bool found;
    int month, day, year;
};

TEST(ReceiptTextTest, DatesInTheFormsReceiptsPrint)
{
    // The first ten rows all mean 15 March 2009. With slashes, a first number that can be a month
    // is taken as one, as in 03/15/2009, while 15/03/2009 is read day first because 15 cannot be a
    // month; 13/13/2009 fails both ways.
    const DateCase cases[] = {
        { "US slashes", { "Date: 03/15/2009 14:32" }, true, 3, 15, 2009 },
        { "US, two-digit year", { "3/15/09 2:01 PM" }, true, 3, 15, 2009 },
        { "US dashes", { "3-15-2009" }, true, 3, 15, 2009 },
        { "day first when the first number is no month", { "15/03/2009" }, true, 3, 15, 2009 },
        { "European points", { "15.03.2009 09:12" }, true, 3, 15, 2009 },
        { "ISO", { "2009-03-15 18:40" }, true, 3, 15, 2009 },
        { "month name first", { "Mar 15 2009" }, true, 3, 15, 2009 },
        { "full month name with comma", { "Date: March 15, 2009 12:45" }, true, 3, 15, 2009 },
        { "day before the month name", { "15 MAR 2009" }, true, 3, 15, 2009 },
        { "a faded 0 read as O", { "O3/15/2OO9" }, true, 3, 15, 2009 },
        { "the first date line counts", { "Order #4412", "04/01/2020", "Due 05/01/2020" }, true, 4, 1, 2020 },
        { "a phone number is no date", { "(217) 555-0143" }, false, 0, 0, 0 },
        { "a time and an amount are no date", { "14:32", "Total 12.50" }, false, 0, 0, 0 },
        { "month 13 is no date", { "13/13/2009" }, false, 0, 0, 0 },
        { "an unknown month name", { "Foo 15 2009" }, false, 0, 0, 0 },
    };
    for (const DateCase& c : cases) {
        // Set to zero again for each row, so a value left by an earlier row cannot pass for a
        // result.
        int month = 0, day = 0, year = 0;
        EXPECT_EQ(FindDate(c.lines, month, day, year), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(month, c.month) << c.name;
            EXPECT_EQ(day, c.day) << c.name;
            EXPECT_EQ(year, c.year) << c.name;
        }
    }
}

struct TotalCase {
    const char* name;
    Lines lines;
    const char* total;
    TotalEvidence evidence;
};

// What the total rests on decides which of several passes over a picture supplies it.
TEST(ReceiptTextTest, TotalsRankedByTheirWordsAndPlace)
{
    // Confirmed is expected where a total line equals subtotal plus tax, as 20.00 + 1.60 = 21.60.
    // Without a tax line to add, as with 9.00 and 9.72, such a line is only Keyword. With both
    // parts but no readable total word the sum decides, 10.00 + 0.75 = 10.75, and with none of
    // these the largest amount, 8.99, is taken.
    const TotalCase cases[] = {
        { "the total line", { "Coffee 3.50", "Subtotal 10.00", "Tax 0.80", "TOTAL 10.80" }, "10.80", TotalEvidence::Confirmed },
        { "a suggested tip above the total never counts",
            { "Subtotal 20.00", "Tax 1.60", "Total 21.60", "Suggested tip 20%: 4.00 25.60" }, "21.60", TotalEvidence::Confirmed },
        { "cash tendered and change never count", { "Subtotal 9.00", "TOTAL 9.72", "CASH 20.00", "CHANGE 10.28" }, "9.72",
            TotalEvidence::Keyword },
        { "amount due above the card line", { "AMOUNT DUE 31.07", "VISA ****1234 31.07" }, "31.07", TotalEvidence::Keyword },
        { "balance due beside a plain balance", { "Previous balance 5.00", "BALANCE DUE 12.00" }, "12.00",
            TotalEvidence::Keyword },
        { "abbreviations", { "Sub 4.00", "Tax 0.30", "TTL 4.30" }, "4.30", TotalEvidence::Confirmed },
        { "a misread letter in the keyword", { "Subtotal 8.00", "TOTAI 8.64" }, "8.64", TotalEvidence::Keyword },
        { "a total word above the subtotal is an item, not the total",
            { "Total Gym Pass 50.00", "Subtotal 60.00", "Tax 4.80", "Balance 64.80" }, "64.80", TotalEvidence::Confirmed },
        { "the subtotal plus the tax without a total word", { "Subtotal 10.00", "Tax 0.75", "10.75" }, "10.75",
            TotalEvidence::SubtotalPlusTax },
        { "the sum when the total line was not read", { "Subtotal 10.00", "Tax 0.75", "T@t#l" }, "10.75",
            TotalEvidence::SubtotalPlusTax },
        { "the largest amount as the last resort", { "Coffee 3.50", "Bagel 2.25", "8.99" }, "8.99",
            TotalEvidence::LargestAmount },
        { "a comma for the point", { "TOTAL 12,34" }, "12.34", TotalEvidence::Keyword },
        { "rates and dates are no amounts", { "Tax 8.25%", "15.03.2009", "Total 3.10" }, "3.10", TotalEvidence::Keyword },
        { "no amount at all", { "THANK YOU" }, "", TotalEvidence::None },
    };
    for (const TotalCase& c : cases) {
        TotalEvidence evidence = TotalEvidence::None;
        // The amount is compared as text, so 12,34 has to come back with a point, and a receipt
        // without amounts as an empty string.
        EXPECT_EQ(FindTotal(c.lines, &evidence), c.total) << c.name;
        EXPECT_EQ(evidence, c.evidence) << c.name;
    }
}

struct VendorCase {
    const char* name;
    Lines lines;
    const char* vendor;
};

TEST(ReceiptTextTest, VendorIsTheFirstLineOfRealWords)
{
    // Lines of digits, addresses, greetings and stray marks are passed over, so the name may stand
    // as low as the third line. When nothing is left the answer is an empty string.
    const VendorCase cases[] = {
        { "the first line", { "HARBOR CAFE", "12 Main St" }, "HARBOR CAFE" },
        { "past a phone number and a date", { "(217) 555-0143", "03/15/2009 14:32", "Green Leaf Market", "4272 Market St" },
            "Green Leaf Market" },
        { "past an address", { "4272 Market St", "Austin, TX 78701", "Joe's Diner" }, "Joe's Diner" },
        { "past a greeting and a banner", { "*** WELCOME ***", "--------", "Corner Bakery" }, "Corner Bakery" },
        { "edge marks trimmed", { "| Sunrise Diner ]" }, "Sunrise Diner" },
        { "past recogniser noise", { "~ .,", "4 &", "City Books" }, "City Books" },
        { "nothing but numbers", { "12.50", "(217) 555-0143" }, "" },
        { "no lines", {}, "" },
    };
    for (const VendorCase& c : cases)
        EXPECT_EQ(FindVendor(c.lines), c.vendor) << c.name;
}

TEST(ReceiptTextTest, LinesAreTrimmedAndEmptyOnesDropped)
{
    // Runs of blanks and tabs shrink to one space, the carriage return goes, and the line holding
    // a single space is dropped like the empty one.
    EXPECT_EQ(SplitReceiptLines("  HARBOR   CAFE \r\n\n\t12 Main\tSt\n \n"), (Lines { "HARBOR CAFE", "12 Main St" }));
    EXPECT_TRUE(SplitReceiptLines("").empty());
}

} // namespace
