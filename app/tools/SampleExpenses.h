/*
 * Turns a fixed table of expenses into records dated 2026 and appends them to a collection in
 * table order, latest date first, stopping at the first failure.
 */
#pragma once

#include "core/ExpenseCollection.h"
#include "core/ExpenseRecord.h"
#include "tests/fixtures/RecordBuilders.h"

#include <iterator>

namespace fdx::tools {

// A dozen December expenses for the pictures of the list: long and empty vendors, a large
// amount and one expense waiting for recognition.
struct SampleExpense {
    const char16_t* vendor;
    std::uint16_t month, day;
    // The amount in two parts, so 1234 and 5 stand for 1234.05, not 1234.5.
    std::int32_t whole, hundredths;
    bool pending;
};
inline constexpr SampleExpense kSampleExpenses[] = {
    { u"Corner Cafe", 12, 22, 12, 50, false },
    { u"Grand Hotel Riverside", 12, 21, 1234, 5, false },
    { u"City Taxi", 12, 20, 23, 80, true },
    { u"", 12, 19, 0, 0, false },
    { u"Airport Parking", 12, 18, 45, 0, false },
    { u"Office Supplies & Co", 12, 16, 89, 99, false },
    { u"Train Ticket", 12, 15, 64, 20, false },
    { u"Bistro Lunch", 12, 12, 31, 75, false },
    { u"Conference Fee", 12, 9, 450, 0, false },
    { u"Fuel Station", 12, 6, 58, 10, false },
    { u"Bookshop", 12, 3, 19, 95, false },
    { u"Phone Bill", 12, 1, 39, 0, false },
};
inline constexpr int kSampleExpenseCount = static_cast<int>(std::size(kSampleExpenses));

[[nodiscard]] inline HRESULT AddSampleExpenses(ExpenseCollection& collection)
{
    // Raised before use, so the rows get the numbers 1 to 12 and no two share one.
    std::uint32_t n = 0;
    for (const SampleExpense& expense : kSampleExpenses) {
        ExpenseRecord record = test::MakeRecord(
            ++n, QString::fromUtf16(expense.vendor), 2026, expense.month, expense.day, expense.whole, expense.hundredths);
        // Assigned rather than added, so no flag set by the builder survives; only the City Taxi
        // row ends up pending.
        record.flags = expense.pending ? kFlagRecognitionPending : 0;
        const HRESULT added = collection.AppendRecordCopy(record);
        // Records appended before a failure stay in the collection.
        if (FAILED(added))
            return added;
    }
    return S_OK;
}

} // namespace fdx::tools
