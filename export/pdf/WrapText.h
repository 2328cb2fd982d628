#pragma once

#include "platform/HResult.h"

#include <QStringView>

#include <cstdint>
#include <vector>

namespace fdx {

// Splits a text into the lines a detail page prints in a 400-pixel value cell, measured in a
// 12-pixel Courier New. A line ends at a blank among the last ten characters that fit, else
// where the measure ends; the next line starts with that blank. The lines are consecutive
// pieces of the text; there is always at least one (of length 0 for an empty text).
[[nodiscard]] HRESULT WrapText(QStringView text, std::vector<std::uint32_t>& lineLengths);

} // namespace fdx
