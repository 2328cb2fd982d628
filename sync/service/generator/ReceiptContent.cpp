/*
 * Invents the text of a random receipt together with the answers a reader should find in it:
 * vendor, date, total and whether tips are suggested. The same values go into the answers and the
 * printed lines, so the two cannot disagree. Everything random is drawn from the caller's
 * generator, so adding, removing or moving a draw changes what a given seed produces from there
 * on. Amounts stay in whole cents until they are formatted, which keeps the printed sums exact.
 */
#include "sync/service/generator/ReceiptContent.h"

#include <array>
#include <iterator>

namespace fdx {

namespace {

// FindVendor skips lines with words such as ORDER or RECEIPT, so a name holding one would not be
// found. "PINE STREET PHARMACY" gets past its address check because a street word counts there
// only beside a digit.
constexpr std::array kVendors = { "HARBOR CAFE", "Green Leaf Market", "MAPLE HARDWARE", "Sunrise Diner", "BLUE RIVER GRILL",
    "Corner Bakery", "PINE STREET PHARMACY", "Golden Dragon", "CITY BOOKS", "Lakeside Fuel", "NORTHGATE OFFICE SUPPLY",
    "Riverside Deli", "THE COPPER KETTLE", "Urban Grocer", "SUMMIT SPORTS", "Bella Pizza", "OAKWOOD PET SUPPLY", "Fresh Farms",
    "MIDTOWN TAXI", "Parkview Hotel", "SILVER SPOON BISTRO", "Hillside Garden Center", "BRIGHT ELECTRONICS", "Cedar Coffee House",
    "METRO PARKING", "Ocean Breeze Seafood", "FOX AND HOUND PUB", "Valley Auto Parts", "STARLIGHT CINEMA", "Willow Tea Room",
    "GRAND CENTRAL NEWS", "Maple Leaf Inn", "RED BARN MARKET", "Sunset Car Wash", "PRIME STEAKHOUSE", "Evergreen Florist",
    "HIGHLAND BREWING", "Cornerstone Copy", "NORTH STAR DINER", "Juniper Kitchen" };

// Printed after a house number, which is what marks "Broadway" as an address to LooksLikeAddress,
// as it has no street suffix.
constexpr std::array kStreets = { "Main St", "Oak Avenue", "Elm Street", "Harbor Blvd", "Market St", "Pine Rd", "Lake Drive",
    "Broadway", "Mill Road", "Park Ave" };

constexpr std::array kCities = { "Springfield, IL 62701", "Portland, OR 97205", "Madison, WI 53703", "Austin, TX 78701",
    "Denver, CO 80202", "Salem, MA 01970", "Boise, ID 83702", "Dayton, OH 45402" };

// The price range includes both ends, and lowCents may not exceed highCents, as Pick needs an
// ordered range.
struct Item {
    const char* name;
    int lowCents;
    int highCents;
};

constexpr std::array kItems = { Item { "Coffee", 195, 495 }, Item { "Bagel w/ cream", 250, 450 },
    Item { "Turkey Sandwich", 650, 1195 }, Item { "Soup of the day", 395, 695 }, Item { "Printer paper", 599, 1899 },
    Item { "Batteries AA 4pk", 499, 999 }, Item { "Pasta primavera", 1195, 1895 }, Item { "Iced tea", 195, 395 },
    Item { "Screws 1in 50ct", 349, 799 }, Item { "Notebook", 199, 699 }, Item { "Chicken salad", 895, 1395 },
    Item { "Parking 2 hr", 600, 1800 }, Item { "Unleaded 9.2 gal", 2800, 4800 }, Item { "House wine", 700, 1200 },
    Item { "Fish and chips", 1295, 1895 }, Item { "Dog food 5lb", 1099, 2499 }, Item { "HDMI cable", 999, 2499 },
    Item { "Croissant", 225, 375 }, Item { "Room service", 1800, 4500 }, Item { "Movie ticket", 1050, 1650 } };

// Indexed by month - 1; the first three letters double as the short form, as in "Sep".
constexpr std::array kMonthNames = { "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December" };

constexpr std::array kTotalWords = { "TOTAL", "Total", "AMOUNT DUE", "BALANCE DUE", "TOTAL DUE", "Grand Total", "BALANCE" };

constexpr std::array kFooters = { "THANK YOU", "Thank you for your visit!", "Please come again", "Have a nice day" };

// Both ends are included, and low must not be greater than high.
int Pick(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The array must not be empty: the last index is its size less one, which would put the upper
// bound below the lower.
template <typename Array>
const char* PickFrom(std::mt19937& random, const Array& array)
{
    return array[static_cast<std::size_t>(Pick(random, 0, static_cast<int>(std::size(array)) - 1))];
}

// The hundredths are padded to two digits, so 1905 gives "19.05" and not "19.5". Cents may not be
// negative, as the remainder would carry a second minus sign.
QString Money(int cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString Two(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The date as one of the forms receipts print: US, European, ISO and written months.
QString DateText(std::mt19937& random, int year, int month, int day)
{
    const QString shortMonth = QString::fromLatin1(kMonthNames[month - 1]).left(3);
    switch (Pick(random, 0, 6)) {
    case 0:
        return QStringLiteral("%1/%2/%3").arg(Two(month), Two(day)).arg(year);
    case 1:
        return QStringLiteral("%1.%2.%3").arg(Two(day), Two(month)).arg(year);
    case 2:
        return QStringLiteral("%1-%2-%3").arg(year).arg(Two(month), Two(day));
    case 3:
        return QStringLiteral("%1 %2 %3").arg(shortMonth).arg(day).arg(year);
    case 4:
        return QStringLiteral("%1 %2, %3").arg(QString::fromLatin1(kMonthNames[month - 1])).arg(day).arg(year);
    case 5:
        return QStringLiteral("%1 %2 %3").arg(day).arg(shortMonth.toUpper()).arg(year);
    default:
        // The only form with a two-digit year, and its month and day are not padded: 5 March 2008
        // becomes "3/5/08".
        return QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(Two(year % 100));
    }
}

// The numbers run from 555-0100 to 555-0199, the range set aside for fictional use.
QString PhoneText(std::mt19937& random)
{
    const int area = Pick(random, 201, 989);
    const int line = Pick(random, 100, 199);
    return Pick(random, 0, 1) == 0 ? QStringLiteral("(%1) 555-0%2").arg(area).arg(line)
                                   : QStringLiteral("Tel %1-555-0%2").arg(area).arg(line);
}

} // namespace

ReceiptContent MakeReceiptContent(std::mt19937& random)
{
    ReceiptContent content;
    ReceiptTruth& truth = content.truth;
    truth.vendor = QString::fromLatin1(PickFrom(random, kVendors));
    truth.year = Pick(random, 2008, 2026);
    truth.month = Pick(random, 1, 12);
    // Stops at 28 so that the day exists in every month, February included.
    truth.day = Pick(random, 1, 28);

    const QString address
        = QStringLiteral("%1 %2").arg(Pick(random, 10, 9800)).arg(QString::fromLatin1(PickFrom(random, kStreets)));
    const QString city = QString::fromLatin1(PickFrom(random, kCities));
    const QString phone = PhoneText(random);
    const QString time = QStringLiteral("%1:%2").arg(Two(Pick(random, 7, 22)), Two(Pick(random, 0, 59)));
    QString dateLine = DateText(random, truth.year, truth.month, truth.day);
    dateLine
        = Pick(random, 0, 1) == 0 ? QStringLiteral("Date: %1  %2").arg(dateLine, time) : dateLine + QStringLiteral("   ") + time;

    auto& lines = content.lines;
    // Most slips open with the shop's name; some print the date or the phone number above it.
    const int opening = Pick(random, 0, 9);
    if (opening == 0)
        lines.push_back({ dateLine, {}, true, false });
    if (opening == 1)
        lines.push_back({ phone, {}, true, false });
    // The last flag is set on this line alone, the one that holds the vendor.
    lines.push_back({ truth.vendor, {}, true, true });
    lines.push_back({ address, {}, true, false });
    lines.push_back({ city, {}, true, false });
    // This test and the one for the date below mirror the two above the name, so phone and date
    // are each printed exactly once, whichever opening was drawn.
    if (opening != 1)
        lines.push_back({ phone, {}, true, false });
    lines.push_back({});
    if (opening != 0)
        lines.push_back({ dateLine, {}, false, false });
    lines.push_back({ QStringLiteral("Order #%1").arg(Pick(random, 100, 9999)), {}, false, false });
    lines.push_back({});

    int subtotal = 0;
    const int itemCount = Pick(random, 2, 6);
    for (int i = 0; i < itemCount; ++i) {
        // Each draw is independent, so an item can appear twice, even at different prices.
        const Item& item = kItems[static_cast<std::size_t>(Pick(random, 0, static_cast<int>(kItems.size()) - 1))];
        const int cents = Pick(random, item.lowCents, item.highCents);
        subtotal += cents;
        lines.push_back({ QString::fromLatin1(item.name), Money(cents), false, false });
    }
    const int taxRate = Pick(random, 50, 95); // tenths of a percent
    // Adding 500 before dividing by 1000 rounds to the nearest cent: 1015 cents at 85 (8.5%) is
    // 86275, plus 500 gives 86 cents.
    const int tax = (subtotal * taxRate + 500) / 1000;
    const int total = subtotal + tax;
    truth.total = Money(total);

    lines.push_back({});
    lines.push_back({ QStringLiteral("Subtotal"), Money(subtotal), false, false });
    lines.push_back({ QStringLiteral("Tax %1.%2%").arg(taxRate / 10).arg(taxRate % 10), Money(tax), false, false });
    lines.push_back({ QString::fromLatin1(PickFrom(random, kTotalWords)), Money(total), false, false });
    lines.push_back({});
    if (Pick(random, 0, 2) == 0) {
        // Rounds the total up to whole tens, then adds up to two more: 12.34 is paid with 20.00,
        // 30.00 or 40.00. A total of exactly 20.00 stays at 20.00, so the change can be zero but
        // never negative.
        const int tendered = ((total + 999) / 1000 + Pick(random, 0, 2)) * 1000;
        lines.push_back({ QStringLiteral("CASH"), Money(tendered), false, false });
        lines.push_back({ QStringLiteral("CHANGE"), Money(tendered - total), false, false });
    } else {
        lines.push_back({ QStringLiteral("VISA ************%1").arg(Pick(random, 1000, 9999)), Money(total), false, false });
    }
    // Restaurants print what the bill comes to with a tip, which is more than the total.
    truth.hasSuggestedTip = Pick(random, 0, 2) == 0;
    if (truth.hasSuggestedTip) {
        lines.push_back({});
        for (const int percent : { 18, 20, 22 }) {
            // The tip is reckoned on the subtotal before tax, rounded to the cent, but printed
            // added to the taxed total: with 10.00 and 0.85 tax, 18% shows 12.65.
            const int tip = (subtotal * percent + 50) / 100;
            lines.push_back(
                { QStringLiteral("Suggested tip %1%: %2").arg(percent).arg(Money(tip)), Money(total + tip), false, false });
        }
    }
    lines.push_back({});
    lines.push_back({ QString::fromLatin1(PickFrom(random, kFooters)), {}, true, false });
    return content;
}

} // namespace fdx
