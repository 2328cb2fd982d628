/*
 * Builds sample JPEGs with known pixels, takes finished PDF bytes apart by plain byte search, and
 * runs command-line tools on behalf of the tests. The parsing relies on the writer's own layout,
 * with CR LF line ends and fixed spacing, and not on PDF syntax in general. ObjectText finds an
 * object by its opening line, StreamLength follows a /Length reference through it, and StreamOf
 * cuts out that many bytes. ExpectWellFormed goes the other way, from the cross-reference table to
 * the objects, so that wrong offsets show up.
 */
#include "export/pdf/tests/PdfTestSupport.h"

#include "platform/Locale.h"
#include "platform/TextCodec.h"

#include <QProcess>

#include <turbojpeg.h>

#include <algorithm>
#include <vector>

namespace fdx::test {

QByteArray CurrencyBytes(double amount)
{
    return ToWindows1252(FormatLocaleCurrency(amount));
}

namespace {

struct JpegLayout {
    int channels;
    int pixelFormat;
    int subsampling;
};

JpegLayout LayoutOf(JpegColours colours)
{
    switch (colours) {
    case JpegColours::Grey:
        return { 1, TJPF_GRAY, TJSAMP_GRAY };
    case JpegColours::Cmyk:
        return { 4, TJPF_CMYK, TJSAMP_444 };
    case JpegColours::Rgb:
        break;
    }
    // Rgb leaves the switch and lands here. Its 4:2:0 subsampling stores colour at half the
    // resolution both ways, whereas CMYK above keeps every component at full resolution.
    return { 3, TJPF_RGB, TJSAMP_420 };
}

QByteArray Compress(const std::vector<unsigned char>& pixels, int width, int height, JpegColours colours, int quality)
{
    const JpegLayout layout = LayoutOf(colours);
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows without padding, which is how both callers fill `pixels`. Because
    // `jpeg` starts null, TurboJPEG allocates the buffer itself, so it has to go back through
    // tjFree, and only after the bytes are copied.
    const int result
        = tjCompress2(handle, pixels.data(), width, 0, height, layout.pixelFormat, &jpeg, &size, layout.subsampling, quality, 0);
    // Stays empty when compression fails; the buffer and the handle are released on both paths.
    QByteArray bytes;
    if (result == 0)
        bytes = QByteArray(reinterpret_cast<const char*>(jpeg), static_cast<qsizetype>(size));
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

// In the order of JpegColours, the stored components of each quarter: grey levels; red, green, blue and white; cyan,
// magenta and yellow ink and a quarter of black ink, inverted.
constexpr unsigned char kQuarterComponents[3][4][4] = {
    { { 0x20 }, { 0x60 }, { 0xA0 }, { 0xE0 } },
    { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 255 } },
    { { 0, 255, 255, 255 }, { 255, 0, 255, 255 }, { 255, 255, 0, 255 }, { 255, 255, 255, 191 } },
};
// Opaque colours, indexed like kQuarterComponents. The inverted CMYK quarter 0, 255, 255, 255 is
// full cyan and nothing else, hence 00ffff; a last component of 191 leaves a quarter of black ink
// and shows as bf, which is 191 again.
constexpr QRgb kQuarterShown[3][4] = {
    { 0xff202020, 0xff606060, 0xffa0a0a0, 0xffe0e0e0 },
    { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff },
    { 0xff00ffff, 0xffff00ff, 0xffffff00, 0xffbfbfbf },
};

} // namespace

QByteArray MakeJpeg(int width, int height, JpegColours colours)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * LayoutOf(colours).channels);
    // The same bytes come out on every run, which documents pinned by a hash depend on. Byte 7,
    // for example, is 259 % 251 = 8.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 37) % 251);
    return Compress(pixels, width, height, colours, 75);
}

QByteArray QuarteredJpeg(int width, int height, JpegColours colours)
{
    const auto channels = static_cast<std::size_t>(LayoutOf(colours).channels);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lower half adds 2 and the right half adds 1: in a 64 × 64 picture the pixel x =
            // 40, y = 10 falls in quarter 1. With an odd size the spare row or column goes to the
            // bottom or right.
            const int quarter = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
            const unsigned char* components = kQuarterComponents[static_cast<int>(colours)][quarter];
            std::copy(components, components + channels, &pixels[(static_cast<std::size_t>(y) * width + x) * channels]);
        }
    }
    // The decoded colours are compared with kQuarterShown, so the loss is kept smaller than at
    // MakeJpeg's quality of 75.
    return Compress(pixels, width, height, colours, 95);
}

QRgb QuarterShown(JpegColours colours, int quarter)
{
    return kQuarterShown[static_cast<int>(colours)][quarter];
}

QByteArray ObjectText(const QByteArray& pdf, std::uint32_t number)
{
    // The search includes the preceding line feed because "12 0 obj" also contains "2 0 obj".
    const QByteArray opening = QByteArray::number(number) + " 0 obj\r\n";
    // Every opening line follows a line end, the first one the header's.
    qsizetype start = pdf.indexOf("\n" + opening);
    if (start < 0)
        return {};
    // Steps over the line feed, so the result begins with the object number.
    ++start;
    const QByteArray closing = "endobj\r\n";
    const qsizetype end = pdf.indexOf(closing, start);
    if (end < 0)
        return {};
    return pdf.mid(start, end + closing.size() - start);
}

QList<QByteArray> CrossReferenceLines(const QByteArray& pdf)
{
    const qsizetype start = pdf.lastIndexOf("startxref\r\n");
    if (start < 0)
        return {};
    // Skips the 11 bytes of "startxref\r\n". Text that is no number gives offset 0, where the
    // header stands, and the check for "xref" then returns an empty list.
    const qsizetype offset = pdf.mid(start + 11).split('\r').value(0).toLongLong();
    if (!pdf.mid(offset).startsWith("xref\r\n0 "))
        return {};
    // The subsection header "xref\r\n0 " takes 8 bytes, so the entry count starts right behind it.
    const qsizetype countStart = offset + 8;
    const qsizetype countEnd = pdf.indexOf("\r\n", countStart);
    const int count = pdf.mid(countStart, countEnd - countStart).toInt();
    // Entries follow the count's line end at 20-byte steps, so entry 3 starts 62 bytes after
    // countEnd. A table cut short yields shorter or empty lines, which is why callers check their
    // size.
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines.append(pdf.mid(countEnd + 2 + 20 * i, 20));
    return lines;
}

std::uint32_t TrailerSize(const QByteArray& pdf)
{
    const qsizetype at = pdf.lastIndexOf("/Size ");
    if (at < 0)
        return 0;
    return pdf.mid(at + 6).split('\r').value(0).toUInt();
}

namespace {

// The referenced length object's value, when the object's dictionary names one.
bool StreamLength(const QByteArray& pdf, const QByteArray& object, qsizetype& length)
{
    const qsizetype at = object.indexOf("/Length ");
    const qsizetype stream = object.indexOf(">>\r\nstream\r\n");
    // A /Length found behind the stream keyword belongs to the data or to a later object, not to
    // this dictionary.
    if (at < 0 || stream < 0 || at > stream)
        return false;
    // "/Length 2 0 R" gives the words 2, 0 and R; keys after them are ignored. A length written
    // directly as a number is not accepted.
    const QList<QByteArray> words = object.mid(at + 8, stream - at - 8).simplified().split(' ');
    if (words.size() < 3 || words[1] != "0" || words[2] != "R")
        return false;
    const QByteArray lengthObject = ObjectText(pdf, words[0].toUInt());
    // For "2 0 obj\r\n17\r\nendobj\r\n" this reads 17. When the length object does not exist the
    // text is empty and the length becomes 0, still with a true result; ExpectWellFormed then
    // fails on its check for a positive length.
    length = lengthObject.mid(lengthObject.indexOf("obj\r\n") + 5).split('\r').value(0).toLongLong();
    return true;
}

} // namespace

QByteArray StreamOf(const QByteArray& pdf, std::uint32_t number)
{
    const QByteArray opening = QByteArray::number(number) + " 0 obj\r\n";
    const qsizetype start = pdf.indexOf("\n" + opening);
    if (start < 0)
        return {};
    // The dictionary and its stream line must fit in these 400 bytes, or the result is empty.
    const QByteArray head = pdf.mid(start + 1, 400);
    qsizetype length = 0;
    if (!StreamLength(pdf, head, length))
        return {};
    // The data begins after the 12 bytes of ">>\r\nstream\r\n".
    const qsizetype data = start + 1 + head.indexOf(">>\r\nstream\r\n") + 12;
    return pdf.mid(data, length);
}

QList<std::uint32_t> PageObjects(const QByteArray& pdf)
{
    const QByteArray tree = ObjectText(pdf, 2);
    const qsizetype open = tree.indexOf("/Kids [");
    const qsizetype close = tree.indexOf("]", open);
    QList<std::uint32_t> pages;
    const QList<QByteArray> words = tree.mid(open + 7, close - open - 7).simplified().split(' ');
    // Each reference is three words, so "3 0 R 6 0 R" gives 3 and 6. An empty list splits into a
    // single word and adds no page.
    for (qsizetype i = 0; i + 2 < words.size(); i += 3)
        pages.append(words[i].toUInt());
    return pages;
}

void ExpectWellFormed(const QByteArray& pdf)
{
    EXPECT_TRUE(pdf.startsWith("%PDF-1.1    \r\n"));
    EXPECT_TRUE(pdf.endsWith("%%EOF\r\n"));
    const QList<QByteArray> lines = CrossReferenceLines(pdf);
    // Stops here because lines[0] below needs an entry. A failed ASSERT leaves only this function;
    // the calling test goes on.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(TrailerSize(pdf), static_cast<std::uint32_t>(lines.size()));
    EXPECT_EQ(lines[0], QByteArray("0000000000 65535 f\r\n"));
    for (qsizetype number = 1; number < lines.size(); ++number) {
        SCOPED_TRACE(testing::Message() << "object " << number);
        ASSERT_EQ(lines[number].size(), 20);
        ASSERT_TRUE(lines[number].endsWith(" 00000 n\r\n"));
        const qsizetype offset = lines[number].left(10).toLongLong();
        const QByteArray opening = QByteArray::number(number) + " 0 obj\r\n";
        ASSERT_EQ(pdf.mid(offset, opening.size()), opening);
        const QByteArray head = pdf.mid(offset, 400);
        qsizetype length = 0;
        // Objects without a referenced length, such as the catalog, have no stream to measure.
        if (!StreamLength(pdf, head, length))
            continue;
        const qsizetype data = offset + head.indexOf(">>\r\nstream\r\n") + 12;
        EXPECT_GT(length, 0);
        EXPECT_EQ(pdf.mid(data + length, 11), QByteArray("endstream\r\n"));
    }
}

ToolResult RunTool(const QString& program, const QStringList& arguments)
{
    // Error output is merged in, so that a failed check can print what the tool complained about.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Returned unchanged, with exit code -1 and no output, when the program cannot be started or
    // runs past ten minutes.
    ToolResult result;
    // Checking a 60 000-row statement takes half a minute alone and minutes on a busy
    // machine; only a tool that hangs is given up.
    if (!process.waitForFinished(600000))
        return result;
    // The exit code means nothing after a crash, so -1 keeps it from passing for success.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAll();
    return result;
}

} // namespace fdx::test
