#pragma once

#include <cstddef>

namespace fdx {

struct CurrencyCode {
    char16_t code[4];
    const char* name; // English name; the program shows only the codes
};

// Every currency the exchange-rate page offers, in this order; the list ends with an empty code.
extern const CurrencyCode CurrencyCodes[];
inline constexpr std::size_t kCurrencyCodeCount = 170;

// The codes of the editor's currency box, in this order, zero-padded; the list ends with an
// empty entry.
extern const char16_t ShortCurrencyList[12][6];
inline constexpr std::size_t kShortCurrencyCount = 11;

} // namespace fdx
