#pragma once

#include <QStringView>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fdx {

// A short text of a cell built in place, for the names and formulas every row repeats: a
// QString and its heap block for each of them cost more than the rest of the cell.
class CellText {
public:
    void append(std::string_view ascii)
    {
        for (const char c : ascii)
            if (m_size < kCapacity)
                m_units[m_size++] = static_cast<char16_t>(c);
    }
    void appendNumber(std::uint64_t value)
    {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        if (error == std::errc())
            append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // The letters of a zero-based column: 0 is A, 25 Z, 26 AA.
    void appendColumn(std::uint32_t column)
    {
        char letters[8];
        std::size_t count = 0;
        for (std::uint64_t n = std::uint64_t(column) + 1; n > 0 && count < sizeof letters; n /= 26) {
            --n;
            letters[count++] = static_cast<char>('A' + n % 26);
        }
        while (count > 0)
            append(std::string_view(&letters[--count], 1));
    }

    QStringView view() const { return QStringView(m_units, static_cast<qsizetype>(m_size)); }

private:
    // "DATE(65535,65535,65535)" and the longest cell names fit with room to spare.
    static constexpr std::size_t kCapacity = 48;
    char16_t m_units[kCapacity];
    std::size_t m_size = 0;
};

// "B7": the column's letters and the row.
inline CellText CellNameText(std::uint32_t column, std::uint32_t row)
{
    CellText text;
    text.appendColumn(column);
    text.appendNumber(row);
    return text;
}

} // namespace fdx
