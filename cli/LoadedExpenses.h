#pragma once

#include "core/ExpenseList.h"
#include "platform/HResult.h"

#include <cstdint>
#include <optional>

namespace fdx::cli {

// Every expense of the data folder and the list built from it, as the program shows it at
// start: the stored filter and sort unless the command line gives others.
struct ListCriteria {
    std::optional<std::uint32_t> filter;
    std::optional<std::uint32_t> sort;
    std::optional<bool> ascending;
};

class LoadedExpenses {
public:
    // Reports a failed load on standard error itself.
    [[nodiscard]] HRESULT load(const ListCriteria& criteria = {});

    ExpenseCollection collection;
    ExpenseList list { collection };
};

} // namespace fdx::cli
