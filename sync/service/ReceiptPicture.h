#pragma once

#include "sync/service/LeptonicaPix.h"

namespace fdx {

// The slip cut out of a photograph and made flat: the paper found against the darker table,
// its four corners mapped onto an upright rectangle (which undoes both the turn and the
// perspective), what skew is left taken out, and the light evened over the page. A picture
// in which no slip stands out (a scan, a close-up) is only straightened and evened.
// Takes an 8-bit grey picture; null when Leptonica fails.
PixPtr PrepareReceiptPicture(Pix* grey);

// The second pass for faded print: local contrast stretched and the strokes sharpened.
// It helps pale receipts and hurts good ones, so the reader uses it only as a fallback.
PixPtr CleanUpContrast(Pix* prepared);

} // namespace fdx
