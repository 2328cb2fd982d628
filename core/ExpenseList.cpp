#include "core/ExpenseList.h"

#include "platform/SystemTime.h"
#include "settings/Money.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace fdx {

namespace {

constexpr std::size_t kVendorUnits = std::size(ExpenseRecord {}.vendor);

char16_t LowerUnit(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
    return static_cast<char16_t>(QChar::toLower(char32_t(unit)));
}

// Merchants compare case-insensitively as the platform's wide comparison does: both texts
// lowered, unit by unit, so "_" sorts before letters. The lowered texts are made once per
// sort, each padded with zeros after its terminator, so that a comparison is a plain
// comparison of two arrays.
void SortByMerchant(std::vector<ExpenseRecord*>& entries, int sign)
{
    const std::size_t count = entries.size();
    std::vector<char16_t> lowered(count * kVendorUnits, u'\0');
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t* vendor = entries[i]->vendor;
        char16_t* key = &lowered[i * kVendorUnits];
        for (std::size_t u = 0; u < kVendorUnits && vendor[u] != 0; ++u)
            key[u] = LowerUnit(vendor[u]);
    }
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<std::uint32_t>(i);
    const auto compare = [&](std::uint32_t a, std::uint32_t b) {
        const int c = std::char_traits<char16_t>::compare(&lowered[a * kVendorUnits], &lowered[b * kVendorUnits], kVendorUnits);
        return sign * c < 0;
    };
    std::sort(order.begin(), order.end(), compare);
    std::vector<ExpenseRecord*> sorted(count);
    for (std::size_t i = 0; i < count; ++i)
        sorted[i] = entries[order[i]];
    entries = std::move(sorted);
}

template <typename T>
int Descending(T a, T b)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}

// The later date gives −1, so that with the ascending flag the newest comes first.
int CompareDates(const ExpenseRecord& a, const ExpenseRecord& b)
{
    if (int c = Descending<std::uint16_t>(a.date.year, b.date.year))
        return c;
    if (int c = Descending<std::uint16_t>(a.date.month, b.date.month))
        return c;
    return Descending<std::uint16_t>(a.date.day, b.date.day);
}

// The larger amount gives −1; both parts compare as unsigned.
int CompareAmounts(const ExpenseRecord& a, const ExpenseRecord& b)
{
    if (int c = Descending(static_cast<std::uint32_t>(a.amountWhole), static_cast<std::uint32_t>(b.amountWhole)))
        return c;
    return Descending(static_cast<std::uint32_t>(a.amountHundredths), static_cast<std::uint32_t>(b.amountHundredths));
}

// Whole units, and hundredths as the unsigned numbers they are stored as, added without
// rounding; converted to a number once.
struct ExactSum {
    std::int64_t whole = 0;
    std::uint64_t hundredths = 0;

    void add(const ExpenseRecord& record)
    {
        whole += record.amountWhole;
        hundredths += static_cast<std::uint32_t>(record.amountHundredths);
    }

    double value() const
    {
        return static_cast<double>(whole + static_cast<std::int64_t>(hundredths / 100))
            + static_cast<double>(hundredths % 100) * 0.01;
    }
};

// Whether the date filter `criterion` (1 to 5) leaves the record out at `now`.
bool DroppedByFilter(std::uint32_t criterion, const ExpenseRecord& record, const SystemTime& now, std::int64_t nowTime)
{
    // A day the calendar does not have is in no period; the loader has named its file.
    std::int64_t noonTime = 0;
    if (!RecordNoon(record, noonTime))
        return true;
    const std::int64_t hours = (nowTime - noonTime) / 10'000'000 / 3600;
    // Single precision with the single-precision 1/24, so the day boundaries fall
    // exactly at 24, 168 and 744 whole hours.
    const float days = std::fabs(static_cast<float>(hours) * 0.041666668f);
    switch (criterion) {
    case kFilterToday:
        return days >= 1.0f;
    case kFilterSevenDays:
        return days >= 7.0f;
    case kFilterThirtyDays:
        return days >= 31.0f;
    case kFilterThisMonth:
        return record.date.year != now.year || record.date.month != now.month;
    case kFilterThisYear:
        return record.date.year != now.year;
    default:
        return false;
    }
}

} // namespace

HRESULT ExpenseList::RebuildList()
{
    m_entries.clear();
    try {
        m_entries.reserve(m_collection.count());
    } catch (const std::bad_alloc&) {
        return E_FAIL;
    }
    for (std::uint32_t i = 0; i < m_collection.count(); ++i)
        m_entries.push_back(m_collection.RecordAtIndex(i));
    // One sort of the whole list; the order of equal keys is open either way.
    const HRESULT sorted = SortList();
    if (filterCriterion == kFilterAll)
        return sorted;
    if (filterCriterion < kFilterToday || filterCriterion > kFilterAll)
        return E_INVALIDARG;
    const HRESULT filtered = FilterList();
    return FAILED(filtered) ? filtered : sorted;
}

HRESULT ExpenseList::SortList()
{
    const int sign = ascending ? 1 : -1;
    int (*compare)(const ExpenseRecord&, const ExpenseRecord&) = nullptr;
    switch (sortCriterion) {
    case kSortByMerchant:
        try {
            SortByMerchant(m_entries, sign);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    case kSortByDate:
        compare = CompareDates;
        break;
    case kSortByAmount:
        compare = CompareAmounts;
        break;
    default:
        return E_FAIL;
    }
    std::sort(m_entries.begin(), m_entries.end(),
        [&](const ExpenseRecord* a, const ExpenseRecord* b) { return sign * compare(*a, *b) < 0; });
    return S_OK;
}

HRESULT ExpenseList::FilterList()
{
    const SystemTime now = LocalNow();
    std::int64_t nowTime = 0;
    if (!SystemTimeToFileTime(now, nowTime))
        return E_FAIL;
    std::vector<ExpenseRecord*> kept;
    try {
        kept.reserve(m_entries.size());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    for (ExpenseRecord* record : m_entries) {
        if (!DroppedByFilter(filterCriterion, *record, now, nowTime))
            kept.push_back(record);
    }
    m_entries = std::move(kept);
    return S_OK;
}

bool ExpenseList::Admits(const ExpenseRecord& record) const
{
    if (filterCriterion < kFilterToday || filterCriterion >= kFilterAll)
        return true;
    const SystemTime now = LocalNow();
    std::int64_t nowTime = 0;
    return !SystemTimeToFileTime(now, nowTime) || !DroppedByFilter(filterCriterion, record, now, nowTime);
}

HRESULT ExpenseList::RemoveListEntry(std::uint32_t position)
{
    if (position >= m_entries.size())
        return E_INVALIDARG;
    m_entries.erase(m_entries.begin() + position);
    return S_OK;
}

HRESULT ExpenseList::AppendEntry(ExpenseRecord* record)
{
    if (!record)
        return E_INVALIDARG;
    try {
        m_entries.push_back(record);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

int ExpenseList::PositionOf(const ExpenseId& id) const
{
    const auto found
        = std::find_if(m_entries.begin(), m_entries.end(), [&](const ExpenseRecord* record) { return record->id == id; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

HRESULT ExpenseList::TotalText(QString& text) const
{
    ExactSum sum;
    for (const ExpenseRecord* record : m_entries)
        sum.add(*record);
    AmountText amount;
    amount.amount = sum.value();
    const HRESULT hr = FormatCurrencyText(amount);
    if (FAILED(hr))
        return hr;
    text = QStringLiteral("Total: ") + amount.text;
    return S_OK;
}

double ExpenseList::SumAmounts() const
{
    ExactSum sum;
    for (const ExpenseRecord* record : m_entries)
        sum.add(*record);
    return sum.value();
}

HRESULT ExpenseList::SumAmountsForMonth(std::uint32_t monthIndex, double& result) const
{
    ExactSum sum;
    for (const ExpenseRecord* record : m_entries) {
        if (record->date.month < 1 || record->date.month > 12)
            return E_FAIL;
        if (record->date.month == monthIndex + 1)
            sum.add(*record);
    }
    result = sum.value();
    return S_OK;
}

} // namespace fdx
