#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace fdx {

// What a generated receipt says, as a person reading it would write it down.
struct ReceiptTruth {
    QString vendor;
    int month = 0;
    int day = 0;
    int year = 0;
    QString total; // "27.73"
    bool hasSuggestedTip = false; // a tip line with an amount above the total
};

struct GeneratedReceipt {
    QByteArray jpeg;
    ReceiptTruth truth;
};

// A receipt photographed the way a phone sees a slip: faded grey thermal print on off-white
// paper, lying on a darker table at up to 8 degrees, in slight perspective, lit unevenly, a
// little out of focus, 1200 x 1600 pixels, JPEG quality 10 or 75. Every choice (vendor,
// layout, font, date form, amounts, angle, light) follows from the seed, so a seed names
// the same picture on every run. Needs a QGuiApplication for the fonts; fails when none
// of the packaged fonts can be loaded or the picture cannot be encoded.
[[nodiscard]] HRESULT GenerateReceipt(std::uint32_t seed, GeneratedReceipt& receipt);

// The same photograph of a slip with nothing printed on it.
[[nodiscard]] HRESULT GenerateBlankSlip(std::uint32_t seed, QByteArray& jpeg);

} // namespace fdx
