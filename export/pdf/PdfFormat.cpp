/*
 * Formats printf-style text into a buffer of the given capacity and hands it over only when it is
 * complete.
 */
#include "export/pdf/PdfFormat.h"

#include <cstdio>

namespace fdx {

HRESULT FormatPdfText(std::size_t capacity, QByteArray& text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const HRESULT hr = FormatPdfTextV(capacity, text, format, args);
    va_end(args);
    return hr;
}

HRESULT FormatPdfTextV(std::size_t capacity, QByteArray& text, const char* format, va_list args)
{
    text.clear();
    if (capacity == 0)
        return E_FAIL;
    QByteArray buffer(static_cast<qsizetype>(capacity), Qt::Uninitialized);
    const int length = std::vsnprintf(buffer.data(), capacity, format, args);
    // The returned length leaves out the terminator, so a capacity of 20 admits at most 19
    // characters; the output stays empty on failure.
    if (length < 0 || static_cast<std::size_t>(length) >= capacity)
        return E_FAIL;
    buffer.truncate(length);
    text = std::move(buffer);
    return S_OK;
}

} // namespace fdx
