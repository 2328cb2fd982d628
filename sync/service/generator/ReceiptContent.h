#pragma once

#include "sync/service/generator/ReceiptGenerator.h"

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace fdx {

// One printed line of a slip: text on the left (or centred), an amount against the right edge.
struct PrintedLine {
    QString left;
    QString right;
    bool centred = false;
    bool large = false; // the shop's name, printed bigger and bold
};

// What a generated slip prints and what a reader should find on it.
struct ReceiptContent {
    std::vector<PrintedLine> lines;
    ReceiptTruth truth;
};

// Vendor, address, date, items, totals and footer, in one of the layouts shops print.
ReceiptContent MakeReceiptContent(std::mt19937& random);

} // namespace fdx
