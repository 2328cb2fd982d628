// Draws the picture that stands in for a missing receipt and writes it as a JPEG:
//   fdx_make_placeholder_receipt <output.jpg>
// It needs a font, so it runs a QGuiApplication (on the offscreen platform unless another
// one is chosen).
#include "images/Bitmap.h"
#include "images/JpegEncoder.h"
#include "platform/MallocBlock.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

#include <turbojpeg.h>

#include <cstdio>

namespace {

constexpr int kSide = 234;
constexpr QRgb kBackground = 0xfff4f4f4;
constexpr QRgb kDiagonal = 0xffb4b4b4;
constexpr QRgb kTextColour = 0xff505050;
// The words stand on a plain panel, so the diagonals never run through the letters.
constexpr QRect kPanel(42, 72, 150, 90);

void Draw(QImage& canvas)
{
    canvas.fill(kBackground);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(kDiagonal), 2));
    painter.drawLine(QPointF(0, 0), QPointF(kSide, kSide));
    painter.drawLine(QPointF(kSide, 0), QPointF(0, kSide));

    painter.setPen(QPen(QColor(kDiagonal), 1));
    painter.setBrush(QColor(kBackground));
    painter.drawRoundedRect(QRectF(kPanel).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(kTextColour));
    painter.drawText(kPanel, Qt::AlignCenter, QStringLiteral("No Receipt\nImage\nAvailable"));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.jpg>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (QFontDatabase::families().isEmpty()) {
        std::fprintf(stderr, "no font is installed; the words cannot be drawn\n");
        return 1;
    }

    QImage canvas(kSide, kSide, fdx::kBitmapFormat);
    Draw(canvas);
    std::uint8_t* encoded = nullptr;
    std::uint32_t length = 0;
    // High quality and full colour resolution keep the small letters sharp.
    const fdx::HRESULT hr = fdx::EncodeBitmapToJpeg(canvas, kSide, kSide, 90, TJSAMP_444, encoded, length);
    const fdx::MallocBlock jpeg(encoded);
    if (fdx::FAILED(hr)) {
        std::fprintf(stderr, "encoding failed\n");
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    const bool written = output.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && output.write(reinterpret_cast<const char*>(jpeg.get()), length) == static_cast<qint64>(length) && output.flush();
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
