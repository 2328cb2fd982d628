/*
 * Writes a PDF front to back: every byte goes through WritePdfBytes to the output, while the
 * writer keeps the offsets and the next object number. The caller opens the document, wraps
 * content in BeginObject and EndObject or in the content stream pair, and calls FinishPdf last.
 * Numbers are given out in call order, and the offsets BeginObject records become the
 * cross-reference table.
 */
#include "export/pdf/PdfWriter.h"

#include "export/pdf/PdfFormat.h"

#include <cstdarg>
#include <cstdio>
#include <new>

namespace fdx {

namespace {

constexpr char kHeader[] = "%PDF-1.1    \r\n";
static_assert(sizeof kHeader - 1 == 14);

// Every offset a document names must fit the cross-reference table's ten digits.
HRESULT CurrentPosition(PdfWriter& writer, std::uint64_t& position)
{
    if (!writer.output.isOpen())
        return E_FAIL;
    const std::uint64_t bytes = writer.output.position();
    // An offset of 9999999999 still passes; one more would need eleven digits and break the fixed
    // width of a table entry.
    if (bytes > kMaxPdfOffset) {
        writer.limitReached = PdfLimit::Offsets;
        return E_FAIL;
    }
    position = bytes;
    return S_OK;
}

HRESULT WriteCrossReferenceTable(PdfWriter& writer)
{
    // One past the last number given out, which is also the entry count with entry 0: after three
    // objects it is 4, for entries 0 to 3.
    const std::uint32_t count = writer.nextObjectNumber;
    if (count == 0)
        return E_FAIL;
    // Taken before the keyword is written, since startxref has to give the offset of xref itself.
    if (FAILED(CurrentPosition(writer, writer.crossReferenceOffset)))
        return E_FAIL;
    if (FAILED(WritePdfFormatted(writer, 20, "xref\r\n0 %u\r\n", count))
        || FAILED(WritePdfText(writer, "0000000000 65535 f\r\n")))
        return E_FAIL;
    if (writer.objectOffsets.size() < count - 1)
        return E_FAIL;
    for (std::uint32_t number = 1; number < count; ++number) {
        // Readers reach an entry by its number, so each must be exactly 20 bytes: an object right
        // after the header gives "0000000014 00000 n" and CR LF. The 22 leaves room for the
        // terminator.
        if (FAILED(WritePdfFormatted(
                writer, 22, "%010llu %05u %c\r\n", static_cast<unsigned long long>(writer.objectOffsets[number - 1]), 0u, 'n')))
            return E_FAIL;
    }
    // Root names object 1, so the first object begun has to be the catalog.
    return WritePdfFormatted(writer, 100, "trailer\r\n<<\r\n/Size %u\r\n/Root 1 0 R\r\n>>\r\nstartxref\r\n%llu\r\n%%%%EOF\r\n",
        count, static_cast<unsigned long long>(writer.crossReferenceOffset));
}

} // namespace

HRESULT OpenPdf(PdfWriter& writer, QStringView path)
{
    if (FAILED(writer.output.OpenOutputFile(path)))
        return E_FAIL;
    return WritePdfBytes(writer, kHeader, sizeof kHeader - 1);
}

HRESULT OpenPdfOnDevice(PdfWriter& writer, QIODevice* device)
{
    if (FAILED(writer.output.OpenOutputDevice(device)))
        return E_FAIL;
    return WritePdfBytes(writer, kHeader, sizeof kHeader - 1);
}

HRESULT WritePdfBytes(PdfWriter& writer, const void* data, std::size_t length)
{
    return FAILED(writer.output.WriteBytes(data, length)) ? E_FAIL : S_OK;
}

HRESULT WritePdfText(PdfWriter& writer, const QByteArray& text)
{
    return WritePdfBytes(writer, text.constData(), static_cast<std::size_t>(text.size()));
}

HRESULT WritePdfFormatted(PdfWriter& writer, std::size_t capacity, const char* format, ...)
{
    // Most pieces are short lines of a page's content; they are formatted on the stack,
    // since a heap block for each would cost more than the formatting itself.
    char line[128];
    // The capacity picks the path, not the text's real length: BeginContentStream asks for 2048
    // and so takes the heap.
    if (capacity > sizeof line) {
        QByteArray text;
        va_list args;
        va_start(args, format);
        const HRESULT hr = FormatPdfTextV(capacity, text, format, args);
        va_end(args);
        return FAILED(hr) ? hr : WritePdfText(writer, text);
    }
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, capacity, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needs without its terminator: at capacity 20, 19
    // characters pass, while 20 fail before anything is written.
    if (length < 0 || static_cast<std::size_t>(length) >= capacity)
        return E_FAIL;
    return WritePdfBytes(writer, line, static_cast<std::size_t>(length));
}

HRESULT BeginObject(PdfWriter& writer)
{
    const std::uint32_t number = writer.nextObjectNumber;
    if (number == 0)
        return E_FAIL;
    if (number > kMaxPdfObjects) {
        writer.limitReached = PdfLimit::Objects;
        return E_FAIL;
    }
    std::uint64_t offset = 0;
    if (FAILED(CurrentPosition(writer, offset)))
        return E_FAIL;
    try {
        if (writer.objectOffsets.size() < number)
            writer.objectOffsets.resize(number);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    writer.objectOffsets[number - 1] = offset;
    // Moves on before the line is written, so a failed write still uses up the number.
    ++writer.nextObjectNumber;
    return WritePdfFormatted(writer, 20, "%u 0 obj\r\n", number);
}

HRESULT EndObject(PdfWriter& writer)
{
    return WritePdfText(writer, "endobj\r\n");
}

HRESULT BeginStream(PdfWriter& writer)
{
    if (FAILED(WritePdfText(writer, "stream\r\n")))
        return E_FAIL;
    // Read after the keyword's line, so that it marks the first data byte.
    return CurrentPosition(writer, writer.streamStart);
}

HRESULT EndStream(PdfWriter& writer)
{
    if (FAILED(CurrentPosition(writer, writer.streamEnd)))
        return E_FAIL;
    return WritePdfText(writer, "endstream\r\n");
}

HRESULT WriteLengthObject(PdfWriter& writer)
{
    // Also stops a call made before any stream was begun, when both are still 0, and keeps the
    // subtraction below from wrapping.
    if (writer.streamEnd <= writer.streamStart)
        return E_FAIL;
    if (FAILED(BeginObject(writer))
        || FAILED(
            WritePdfFormatted(writer, 30, "%llu\r\n", static_cast<unsigned long long>(writer.streamEnd - writer.streamStart))))
        return E_FAIL;
    return EndObject(writer);
}

HRESULT WriteSimpleObject(PdfWriter& writer, const QByteArray& body)
{
    if (FAILED(BeginObject(writer)) || FAILED(WritePdfText(writer, "<<\r\n")) || FAILED(WritePdfText(writer, body))
        || FAILED(WritePdfText(writer, ">>\r\n")))
        return E_FAIL;
    return EndObject(writer);
}

HRESULT BeginContentStream(PdfWriter& writer)
{
    // BeginObject takes the next number and the length object must get the one after: with 7 next,
    // the stream is object 7 and its length is "8 0 R". No other object may begin until
    // EndContentStream has run.
    const std::uint32_t lengthObject = writer.nextObjectNumber + 1;
    if (FAILED(BeginObject(writer)) || FAILED(WritePdfText(writer, "<<\r\n"))
        || FAILED(WritePdfFormatted(writer, 2048, "/Length %u 0 R\r\n", lengthObject)) || FAILED(WritePdfText(writer, ">>\r\n")))
        return E_FAIL;
    return BeginStream(writer);
}

HRESULT EndContentStream(PdfWriter& writer)
{
    if (FAILED(EndStream(writer)) || FAILED(EndObject(writer)))
        return E_FAIL;
    return WriteLengthObject(writer);
}

HRESULT FinishPdf(PdfWriter& writer)
{
    if (FAILED(WriteCrossReferenceTable(writer))) {
        writer.output.DiscardOutputFile();
        return E_FAIL;
    }
    return FAILED(writer.output.CloseOutputFile()) ? E_FAIL : S_OK;
}

} // namespace fdx
