#pragma once

#include "export/OutputFile.h"
#include "platform/HResult.h"

#include <QByteArray>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

class QIODevice;

namespace fdx {

// Highest object number a document may use: the number of indirect objects PDF readers are
// built to handle (ISO 32000-1, annex C).
inline constexpr std::uint32_t kMaxPdfObjects = 8388607;
// The largest byte offset the cross-reference table's ten digits can hold.
inline constexpr std::uint64_t kMaxPdfOffset = 9999999999;

// Which of the two limits above a document ran into, if any.
enum class PdfLimit { None, Objects, Offsets };

// A PDF 1.1 document written object by object in one forward pass (PDF 1.1 Reference):
// nothing is patched afterwards, so every stream length follows its stream as an object of
// its own and the cross-reference table is written last from the recorded offsets. Every
// line ends in CR LF. One writer makes one document; a new one holds zeros everywhere and
// gives out object number 1 first.
struct PdfWriter {
    OutputFile output;
    // Byte offset of the opening line of object N at index N − 1; grows with the document.
    std::vector<std::uint64_t> objectOffsets;
    std::uint32_t nextObjectNumber = 1;
    std::uint64_t crossReferenceOffset = 0;
    std::uint64_t streamStart = 0;
    std::uint64_t streamEnd = 0;
    // Font objects written so far, which the resource dictionary names.
    std::uint32_t fontCount = 0;
    PdfLimit limitReached = PdfLimit::None;
};

// Opens the document on a path (replaced only when FinishPdf succeeds) or on a device the
// caller keeps, and writes the header line "%PDF-1.1    ".
[[nodiscard]] HRESULT OpenPdf(PdfWriter& writer, QStringView path);
[[nodiscard]] HRESULT OpenPdfOnDevice(PdfWriter& writer, QIODevice* device);

[[nodiscard]] HRESULT WritePdfBytes(PdfWriter& writer, const void* data, std::size_t length);
[[nodiscard]] HRESULT WritePdfText(PdfWriter& writer, const QByteArray& text);
// Formats into a buffer of `capacity` bytes (see FormatPdfText) and writes the result.
[[nodiscard]] HRESULT WritePdfFormatted(PdfWriter& writer, std::size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// "N 0 obj" with the next number, whose offset is recorded; fails past kMaxPdfObjects or
// kMaxPdfOffset, noting the limit in limitReached.
[[nodiscard]] HRESULT BeginObject(PdfWriter& writer);
[[nodiscard]] HRESULT EndObject(PdfWriter& writer);
[[nodiscard]] HRESULT BeginStream(PdfWriter& writer);
// "endstream" follows the last data byte directly: the data has no line end of its own.
[[nodiscard]] HRESULT EndStream(PdfWriter& writer);
// The byte count of the last stream as an object of its own; an empty stream fails.
[[nodiscard]] HRESULT WriteLengthObject(PdfWriter& writer);
// A dictionary object; the body is whole lines, each ending in CR LF.
[[nodiscard]] HRESULT WriteSimpleObject(PdfWriter& writer, const QByteArray& body);

// A page's content stream: the object opens with its length as a reference to the object
// that follows the stream, whose value EndContentStream writes once the bytes are counted.
[[nodiscard]] HRESULT BeginContentStream(PdfWriter& writer);
[[nodiscard]] HRESULT EndContentStream(PdfWriter& writer);

// The cross-reference table and the trailer, then the output is closed: put in place on
// success, dropped on failure, so that only a whole document ever replaces a file.
[[nodiscard]] HRESULT FinishPdf(PdfWriter& writer);

} // namespace fdx
