#pragma once

#include <string>

namespace fdx {

// What a receipt told the reader; a field it could not read stays empty.
struct ReceiptFields {
    std::string vendor; // UTF-8, as printed
    int month = 0; // 0 when no date was read
    int day = 0;
    int year = 0; // four digits
    std::string total; // "27.73", empty when no amount was read

    bool hasDate() const { return month != 0; }
};

} // namespace fdx
