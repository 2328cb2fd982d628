#pragma once

#include "platform/HResult.h"
#include "sync/service/generator/ReceiptContent.h"

#include <QByteArray>
#include <QFont>

#include <random>
#include <vector>

namespace fdx {

// Prints the lines in the font on a thermal slip and photographs the slip on a table.
[[nodiscard]] HRESULT PhotographSlip(
    const std::vector<PrintedLine>& lines, const QFont& font, std::mt19937& random, QByteArray& jpeg);

} // namespace fdx
