/*
 * Predicts the sheet's length in 64 bits, so a huge expense count cannot wrap.
 */
#include "export/xlsx/SummaryRowCount.h"

namespace fdx {

std::uint64_t SummaryRowCount(const SummarySettings& settings, std::uint32_t expenses, bool tabular)
{
    const auto information = static_cast<std::uint64_t>(settings.informationTexts.size());
    const std::uint64_t aboveHeader = information == 0 ? 0 : information + 1;
    // 3 texts, 10 expenses, tabular: 4+1+10+1+1 = 17.
    return aboveHeader + 1 + expenses + (tabular ? 1 : 0) + 1;
}

} // namespace fdx
