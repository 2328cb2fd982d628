#pragma once

#include "export/pdf/PdfWriter.h"
#include "tests/fixtures/FailingDevice.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QRgb>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace fdx::test {

// A writer open on a memory buffer; `written()` is what it has produced so far.
class WriterOnBuffer {
public:
    WriterOnBuffer()
        : m_writer(std::make_unique<PdfWriter>())
    {
        m_buffer.open(QIODevice::WriteOnly);
        EXPECT_EQ(m_writer->output.OpenOutputDevice(&m_buffer), S_OK);
    }

    PdfWriter& writer() { return *m_writer; }
    const QByteArray& written() const { return m_buffer.data(); }
    // The bytes written since the last call.
    QByteArray take()
    {
        const QByteArray piece = m_buffer.data().mid(m_taken);
        m_taken = m_buffer.data().size();
        return piece;
    }

private:
    std::unique_ptr<PdfWriter> m_writer;
    QBuffer m_buffer;
    qsizetype m_taken = 0;
};

// An amount as the report's rows show it in the user's locale, in Windows-1252.
QByteArray CurrencyBytes(double amount);

// The colour components of a test JPEG: grey, colour, or CMYK stored inverted as Adobe
// programs write it.
enum class JpegColours { Grey, Rgb, Cmyk };

// A JPEG of the given size made with TurboJPEG, its pixels a pattern.
QByteArray MakeJpeg(int width, int height, JpegColours colours = JpegColours::Rgb);

// A JPEG of four flat quarters, and the colour each quarter shows (quarter 0 at the top
// left, 1 top right, 2 bottom left, 3 bottom right).
QByteArray QuarteredJpeg(int width, int height, JpegColours colours);
QRgb QuarterShown(JpegColours colours, int quarter);

// One indirect object "N 0 obj … endobj" of a document, from its opening line to the end
// of "endobj\r\n"; empty when the document has none.
QByteArray ObjectText(const QByteArray& pdf, std::uint32_t number);

// The cross-reference entries of a document's last table, by object number (index 0 is
// the free head), each the 20 bytes of its line.
QList<QByteArray> CrossReferenceLines(const QByteArray& pdf);

// The number after "/Size " in the trailer, or 0.
std::uint32_t TrailerSize(const QByteArray& pdf);

// The data of the stream of object `number`, as its length object counts it.
QByteArray StreamOf(const QByteArray& pdf, std::uint32_t number);

// The object numbers in the Kids list of the page tree (object 2).
QList<std::uint32_t> PageObjects(const QByteArray& pdf);

// Checks what every document must hold: a 20-byte cross-reference line per object that
// points at its "N 0 obj" line, /Size one past the last object, every stream exactly as
// long as its length object says and followed by "endstream", the end "%%EOF".
void ExpectWellFormed(const QByteArray& pdf);

// Output of a command-line tool run on a file, with its exit code.
struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};
ToolResult RunTool(const QString& program, const QStringList& arguments);

} // namespace fdx::test
