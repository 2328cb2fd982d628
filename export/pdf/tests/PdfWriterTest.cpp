/*
 * Checks the PDF writer's building blocks byte by byte, from the header line to the trailer.
 * Beginning an object takes the next number and records the current position; ending a content
 * stream also writes the object that holds its length; FinishPdf turns the recorded offsets into
 * the cross-reference table and closes the output. The steps share the state of one PdfWriter, so
 * each test starts with a fresh one. The last tests cover the object limit and a device that runs
 * full.
 */
#include "export/pdf/PdfWriter.h"

#include "export/pdf/tests/PdfTestSupport.h"

namespace fdx {
namespace {

using test::CrossReferenceLines;
using test::FailingDevice;
using test::WriterOnBuffer;

TEST(PdfWriterTest, HeaderLineIsTheVersionAndFourBlanks)
{
    auto writer = std::make_unique<PdfWriter>();
    FailingDevice device;
    ASSERT_EQ(OpenPdfOnDevice(*writer, &device), S_OK);
    EXPECT_EQ(device.bytes(), QByteArray("%PDF-1.1    \r\n"));
    // 8 bytes of version, 4 blanks and the 2 of the line end.
    EXPECT_EQ(writer->output.position(), 14u);
}

TEST(PdfWriterTest, SimpleObjectIsFramedAndItsOffsetRecorded)
{
    WriterOnBuffer out;
    // Ten bytes of filler move the object away from position 0, so a recorded offset of 10 cannot
    // be a mere default. Object 1 has its offset at index 0.
    ASSERT_EQ(WritePdfText(out.writer(), "0123456789"), S_OK);
    out.take();
    ASSERT_EQ(WriteSimpleObject(out.writer(), "/Pages 2 0 R\r\n/Type /Catalog\r\n"), S_OK);
    EXPECT_EQ(out.take(), QByteArray("1 0 obj\r\n<<\r\n/Pages 2 0 R\r\n/Type /Catalog\r\n>>\r\nendobj\r\n"));
    EXPECT_EQ(out.writer().objectOffsets[0], 10u);
    EXPECT_EQ(out.writer().nextObjectNumber, 2u);
}

TEST(PdfWriterTest, ContentStreamIsFollowedByItsLengthObject)
{
    WriterOnBuffer out;
    PdfWriter& writer = out.writer();
    ASSERT_EQ(BeginContentStream(writer), S_OK);
    // 7 + 9 + 1 = 17 bytes. No line end is added before "endstream", so the length covers exactly
    // what was written.
    ASSERT_EQ(WritePdfText(writer, "0 0 m\r\n10 10 l\r\nS"), S_OK);
    ASSERT_EQ(EndContentStream(writer), S_OK);
    // The dictionary names object 2 before the length is known, so the length object has to be the
    // next one begun.
    EXPECT_EQ(out.take(),
        QByteArray("1 0 obj\r\n<<\r\n/Length 2 0 R\r\n>>\r\nstream\r\n"
                   "0 0 m\r\n10 10 l\r\nS"
                   "endstream\r\nendobj\r\n"
                   "2 0 obj\r\n17\r\nendobj\r\n"));
    EXPECT_EQ(writer.streamEnd - writer.streamStart, 17u);
}

TEST(PdfWriterTest, EmptyStreamHasNoLengthObject)
{
    WriterOnBuffer out;
    ASSERT_EQ(BeginContentStream(out.writer()), S_OK);
    // The stream and object are ended one by one because EndContentStream would go on to the
    // length object, the step tested below.
    ASSERT_EQ(EndStream(out.writer()), S_OK);
    ASSERT_EQ(EndObject(out.writer()), S_OK);
    out.take();
    EXPECT_EQ(WriteLengthObject(out.writer()), E_FAIL);
    EXPECT_TRUE(out.take().isEmpty());
}

TEST(PdfWriterTest, CrossReferenceLinesPointAtTheirObjects)
{
    WriterOnBuffer out;
    PdfWriter& writer = out.writer();
    // WriterOnBuffer opens the output without writing a header, so the test supplies one.
    ASSERT_EQ(WritePdfText(writer, "%PDF-1.1    \r\n"), S_OK);
    ASSERT_EQ(WriteSimpleObject(writer, "/Type /Catalog\r\n"), S_OK);
    ASSERT_EQ(BeginContentStream(writer), S_OK);
    ASSERT_EQ(WritePdfText(writer, "BT ET"), S_OK);
    ASSERT_EQ(EndContentStream(writer), S_OK);
    // Kept from before FinishPdf: its size is where the table must start and the number expected
    // after "startxref".
    const QByteArray body = out.written();
    ASSERT_EQ(FinishPdf(writer), S_OK);
    const QByteArray pdf = out.written();

    // Four entries: the free head, the catalog, the stream and its length object.
    EXPECT_TRUE(pdf.mid(body.size()).startsWith("xref\r\n0 4\r\n0000000000 65535 f\r\n"));
    const QList<QByteArray> lines = CrossReferenceLines(pdf);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QByteArray("0000000000 65535 f\r\n"));
    for (int number = 1; number < 4; ++number) {
        SCOPED_TRACE(number);
        ASSERT_EQ(lines[number].size(), 20);
        EXPECT_TRUE(lines[number].endsWith(" 00000 n\r\n"));
        const qsizetype offset = lines[number].left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(number) + " 0 obj\r\n"));
    }
    const QByteArray trailer
        = "trailer\r\n<<\r\n/Size 4\r\n/Root 1 0 R\r\n>>\r\nstartxref\r\n" + QByteArray::number(body.size()) + "\r\n%%EOF\r\n";
    EXPECT_TRUE(pdf.endsWith(trailer)) << pdf.right(80).toStdString();
    EXPECT_FALSE(out.writer().output.isOpen());
}

TEST(PdfWriterTest, ObjectPastTheLimitFailsWithoutWriting)
{
    WriterOnBuffer out;
    PdfWriter& writer = out.writer();
    // Jumps to the last permitted number instead of writing all the objects before it. The limit
    // is inclusive: this object still succeeds, and only the next one fails and sets limitReached.
    writer.nextObjectNumber = kMaxPdfObjects;
    ASSERT_EQ(BeginObject(writer), S_OK);
    EXPECT_EQ(out.take(), QByteArray::number(kMaxPdfObjects) + " 0 obj\r\n");
    EXPECT_EQ(writer.limitReached, PdfLimit::None);
    EXPECT_EQ(BeginObject(writer), E_FAIL);
    EXPECT_TRUE(out.take().isEmpty());
    EXPECT_EQ(writer.nextObjectNumber, kMaxPdfObjects + 1);
    EXPECT_EQ(writer.limitReached, PdfLimit::Objects);
}

// Every byte position of a small document is made the one where the disk fills up: the
// first write that does not fit must fail its step and FinishPdf never succeeds after it.
TEST(PdfWriterTest, FullDeviceFailsTheDocumentAtEveryPosition)
{
    // Stops at the first failed step, so FinishPdf runs only on a document whose earlier steps all
    // succeeded.
    const auto writeDocument = [](PdfWriter& writer, QIODevice* device) {
        if (FAILED(OpenPdfOnDevice(writer, device)) || FAILED(WriteSimpleObject(writer, "/Type /Catalog\r\n"))
            || FAILED(BeginContentStream(writer)) || FAILED(WritePdfText(writer, "BT ET")) || FAILED(EndContentStream(writer)))
            return E_FAIL;
        return FinishPdf(writer);
    };
    // A run without a limit supplies the full length and the bytes to compare with.
    FailingDevice unlimited;
    auto reference = std::make_unique<PdfWriter>();
    ASSERT_EQ(writeDocument(*reference, &unlimited), S_OK);
    const qint64 total = unlimited.bytes().size();
    // The limit ends at total - 1, so at least one byte never fits.
    for (qint64 limit = 0; limit < total; ++limit) {
        SCOPED_TRACE(limit);
        FailingDevice device(limit);
        auto writer = std::make_unique<PdfWriter>();
        EXPECT_EQ(writeDocument(*writer, &device), E_FAIL);
        // What did reach the device must be the beginning of the full document, with nothing left
        // out or written after the gap.
        EXPECT_TRUE(unlimited.bytes().startsWith(device.bytes()));
    }
}

} // namespace
} // namespace fdx
