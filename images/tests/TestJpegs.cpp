/*
 * Makes JPEGs with known colours for tests and gives the means to check what became of them.
 * Pictures of four flat quarters, painted in RGB or filled in as CMYK bytes, go through one shared
 * TurboJPEG call. The bytes can then have their frame header patched, be decoded again, and be
 * sampled at the quarter centres for comparison within a tolerance. Encoding or loading that fails
 * gives an empty array, and decoding that fails a null image, so callers check before reading
 * pixels.
 */
#include "images/tests/TestJpegs.h"

#include <QFile>
#include <QPainter>

#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace fdx::test {

// An odd size gives its spare column or row to the right or bottom quarters: a width of 41 splits
// into 20 and 21, so no pixel stays unpainted.
QImage QuarteredImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const int half = width / 2;
    const int middle = height / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, half, middle, QColor(kTopLeft));
    painter.fillRect(half, 0, width - half, middle, QColor(kTopRight));
    painter.fillRect(0, middle, half, height - middle, QColor(kBottomLeft));
    painter.fillRect(half, middle, width - half, height - middle, QColor(kBottomRight));
    return image;
}

namespace {

// The one call into TurboJPEG's encoder of these fixtures; a pitch of 0 means tightly packed.
QByteArray Compress(
    const unsigned char* pixels, int width, int pitch, int height, int format, int subsampling, int quality, int flags)
{
    tjhandle encoder = tjInitCompress();
    // Starting from null makes TurboJPEG allocate the buffer, which is why tjFree releases it,
    // after the bytes are copied out.
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(encoder, pixels, width, pitch, height, format, &output, &size, subsampling, quality, flags);
    QByteArray jpeg;
    if (result == 0)
        jpeg = QByteArray(reinterpret_cast<const char*>(output), static_cast<qsizetype>(size));
    tjFree(output);
    tjDestroy(encoder);
    return jpeg;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int subsampling, int quality, int flags)
{
    // Format_RGB32 lies in memory as B, G, R, X on a little-endian machine, which is the layout
    // TJPF_BGRX describes.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    return Compress(source.constBits(), source.width(), static_cast<int>(source.bytesPerLine()), source.height(), TJPF_BGRX,
        subsampling, quality, flags);
}

QByteArray CmykQuarteredJpeg(int width, int height)
{
    // Inverted ink per quarter: C, M, Y, K.
    const unsigned char quarters[4][4]
        = { { 0, 255, 255, 255 }, { 255, 0, 255, 255 }, { 255, 255, 0, 255 }, { 255, 255, 255, 191 } };
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // At 40 × 30 the pixel x = 25, y = 20 gets 2 + 1 = 3, the black quarter.
            const int quarter = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
            std::memcpy(&pixels[(static_cast<std::size_t>(y) * width + x) * 4], quarters[quarter], 4);
        }
    }
    return Compress(pixels.data(), width, 0, height, TJPF_CMYK, TJSAMP_444, 95, 0);
}

QByteArray UnusualSamplingJpeg()
{
    QFile file(QStringLiteral(FDX_JPEG_FIXTURES "/unusual-sampling-40x30.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage DecodeJpeg(const QByteArray& jpeg)
{
    tjhandle decoder = tjInitDecompress();
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    QImage image;
    // The header is read first because its size decides the buffer; a failed decode then discards
    // the partly filled image.
    if (tjDecompressHeader3(decoder, bytes, size, &width, &height, &subsampling, &colourspace) == 0) {
        image = QImage(width, height, QImage::Format_RGB32);
        if (tjDecompress2(decoder, bytes, size, image.bits(), width, static_cast<int>(image.bytesPerLine()), height, TJPF_BGRX, 0)
            != 0)
            image = QImage();
    }
    tjDestroy(decoder);
    return image;
}

qsizetype MarkerOffset(const QByteArray& jpeg, std::uint8_t marker)
{
    // Walks the segments from the start of image, so that no byte inside a table is taken
    // for a marker.
    qsizetype at = 2;
    // The walk holds up to the start of scan; the compressed data behind it carries no lengths to
    // follow.
    while (at + 4 <= jpeg.size()) {
        if (static_cast<std::uint8_t>(jpeg[at]) != 0xFF)
            return -1;
        const auto kind = static_cast<std::uint8_t>(jpeg[at + 1]);
        if (kind == marker)
            return at;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // ends at 2 + 2 + 16 = 20.
        const int length = (static_cast<std::uint8_t>(jpeg[at + 2]) << 8) | static_cast<std::uint8_t>(jpeg[at + 3]);
        at += 2 + length;
    }
    return -1;
}

QByteArray WithFrameSize(QByteArray jpeg, std::uint16_t width, std::uint16_t height)
{
    // Baseline is tried first, then progressive; any other kind of frame gives an empty array.
    qsizetype frame = MarkerOffset(jpeg, 0xC0);
    if (frame < 0)
        frame = MarkerOffset(jpeg, 0xC2);
    if (frame < 0)
        return {};
    // Segment: marker (2), length (2), precision (1), height (2), width (2), big-endian.
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    // A height of 300 is 0x012C, so 0x01 goes to offset 5 and 0x2C here.
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

MallocBlock TracedCopy(const QByteArray& bytes)
{
    MallocBlock copy = AllocateBlock(static_cast<std::size_t>(bytes.size()));
    std::memcpy(copy.get(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return copy;
}

QRgb QuarterColour(const QImage& image, int column, int row)
{
    // Samples at one and three quarters of each side: a width of 40 gives x = 10 and x = 30.
    return image.pixel(image.width() * (1 + 2 * column) / 4, image.height() * (1 + 2 * row) / 4);
}

bool Near(QRgb actual, QRgb expected, int tolerance)
{
    // The limit is inclusive and alpha is ignored.
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

} // namespace fdx::test
