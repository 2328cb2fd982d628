// Draws the program's icon and writes it in the icon theme's folder layout:
//   fdx_make_program_icons <folder>   writes <folder>/<N>x<N>/apps/org.fendrix.Expense.png
//                                     and <folder>/scalable/apps/org.fendrix.Expense.svg
// The icon is the mark of the splash picture, the rounded square with the receipt and the
// tick, on a transparent ground, so the launcher and the splash show the same thing.
#include "widgets/ProgramPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr char kIconName[] = "org.fendrix.Expense";
// Icons of a theme leave a little room around their shape: 8 grid units each side of the
// 120-unit mark.
constexpr qreal kMargin = 8;
constexpr qreal kIconGrid = 120 + 2 * kMargin;
// The PNG sizes of the hicolor theme that launchers, software centres and panels ask for.
constexpr int kSides[] = { 16, 24, 32, 48, 64, 128, 256, 512 };
// Every PNG is filtered down from one drawing larger than the largest size.
constexpr int kLargeSide = 1088;

void DrawIcon(QPainter& p, qreal side)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / kIconGrid, side / kIconGrid);
    p.translate(kMargin - fdx::kProgramMark.left(), kMargin - fdx::kProgramMark.top());
    fdx::DrawProgramMark(p);
}

bool WritePngs(const QString& folder)
{
    QImage large(kLargeSide, kLargeSide, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    {
        QPainter p(&large);
        DrawIcon(p, kLargeSide);
    }
    for (const int side : kSides) {
        const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
        const QString path = sizeFolder + QStringLiteral("/%1.png").arg(QLatin1String(kIconName));
        const QImage icon
            = large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
        if (!QDir().mkpath(sizeFolder) || !icon.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

bool WriteSvg(const QString& folder)
{
    const QString sizeFolder = folder + QStringLiteral("/scalable/apps");
    const QString path = sizeFolder + QStringLiteral("/%1.svg").arg(QLatin1String(kIconName));
    if (!QDir().mkpath(sizeFolder)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(128, 128));
    svg.setViewBox(QRectF(0, 0, 128, 128));
    svg.setTitle(QStringLiteral("Fendrix Expense"));
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    DrawIcon(p, 128);
    return p.end();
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
    return WritePngs(folder) && WriteSvg(folder) ? 0 : 1;
}
