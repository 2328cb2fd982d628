/*
 * Wraps the JPEG bytes linked into the program in one QByteArray, built on the first call without
 * copying them and shared by later calls.
 */
#include "images/PlaceholderReceipt.h"

#include <cstddef>

namespace fdx {

// Generated at build time from resources/placeholder-receipt.jpg.
extern const unsigned char kPlaceholderReceiptBytes[];
extern const std::size_t kPlaceholderReceiptSize;

const QByteArray& PlaceholderReceiptJpeg()
{
    static const QByteArray jpeg = QByteArray::fromRawData(
        reinterpret_cast<const char*>(kPlaceholderReceiptBytes), static_cast<qsizetype>(kPlaceholderReceiptSize));
    return jpeg;
}

} // namespace fdx
