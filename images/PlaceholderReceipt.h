#pragma once

#include <QByteArray>

namespace fdx {

// The picture shown and exported for an expense without a receipt: a 234 × 234 JPEG on a
// light background with two crossing diagonals and the words "No Receipt Image Available".
const QByteArray& PlaceholderReceiptJpeg();

} // namespace fdx
