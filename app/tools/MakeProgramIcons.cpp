// Draws the program's icon and writes it as PNG files in the icon theme's folder layout:
//   fdx_make_program_icons <folder>   writes <folder>/<N>x<N>/apps/fendrix-expense.png
// The icon is the mark of the splash picture, the rounded square with the receipt and the
// tick, on a transparent ground, so the launcher and the splash show the same thing.
#include "widgets/ProgramPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// Drawn four times larger than the splash's own size, where the mark's corner and side fall
// on whole pixels, then scaled down, so every size is filtered from the same drawing.
constexpr int kScale = 4;
constexpr QRect kMark(28 * kScale, 28 * kScale, 120 * kScale, 120 * kScale);
constexpr qreal kCornerRadius = 24.0 * kScale;
// Icons of a theme leave a little room around their shape.
constexpr int kMargin = 32;
constexpr int kSides[] = { 48, 64, 128, 256 };

QImage DrawLargeIcon()
{
    QImage splash
        = fdx::DrawProgramPicture(fdx::ProgramPicture::Splash153, fdx::NaturalSize(fdx::ProgramPicture::Splash153), kScale)
              .toImage();
    // Cut out in device pixels, not shrunk back by the ratio it was drawn at.
    splash.setDevicePixelRatio(1.0);
    // The splash stands on white; the square's own outline cuts the mark out of it.
    QImage mark(kMark.size(), QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    {
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(kMark.size())), kCornerRadius, kCornerRadius);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.drawImage(QPoint(0, 0), splash, kMark);
    }
    QImage icon(kMark.size() + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter(&icon).drawImage(QPoint(kMargin, kMargin), mark);
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QImage large = DrawLargeIcon();
    for (const int side : kSides) {
        const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
        const QString path = sizeFolder + QStringLiteral("/fendrix-expense.png");
        const QImage icon
            = large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
        if (!QDir().mkpath(sizeFolder) || !icon.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
