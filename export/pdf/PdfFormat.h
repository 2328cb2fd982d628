#pragma once

#include "platform/HResult.h"

#include <QByteArray>

#include <cstdarg>
#include <cstddef>

namespace fdx {

// Formats a piece of document text into at most `capacity` bytes, terminator included, the
// size of the fixed buffer that piece is made in; a text that does not fit fails instead of
// being cut. Only integer, character and string conversions are used with it, which print
// the same in every locale.
[[nodiscard]] HRESULT FormatPdfText(std::size_t capacity, QByteArray& text, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[nodiscard]] HRESULT FormatPdfTextV(std::size_t capacity, QByteArray& text, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

} // namespace fdx
