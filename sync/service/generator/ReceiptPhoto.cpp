/*
 * Draws the lines on a flat slip image, maps that slip onto a turned, slightly tapered area of a
 * table-coloured photograph, then shades, blurs and grains the whole picture and encodes it as
 * JPEG. PhotographSlip runs these steps in a fixed order, and they take their random values from
 * the caller's engine, so moving, adding or removing a draw changes the pictures that existing
 * seeds give. Grain goes on last, so neither the shading nor the blur weakens it.
 */
#include "sync/service/generator/ReceiptPhoto.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fdx {

namespace {

constexpr int kPhotoWidth = 1200;
constexpr int kPhotoHeight = 1600;
constexpr int kSlipWidth = 560;
constexpr int kMargin = 28;

double Uniform(std::mt19937& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Thermal print: grey ink that has faded, on paper that is not quite white.
QImage PrintSlip(const std::vector<PrintedLine>& lines, const QFont& font, std::mt19937& random)
{
    QFont large = font;
    large.setPixelSize(font.pixelSize() * 3 / 2);
    large.setBold(true);
    const int lineHeight = QFontMetrics(font).height() * 5 / 4;
    // The one spare line leaves room for large rows, which take half a line more than the others:
    // two of them fit before the text eats into the bottom margin.
    const int height = kMargin * 2 + lineHeight * (static_cast<int>(lines.size()) + 1);

    const int paper = static_cast<int>(Uniform(random, 228, 250));
    QImage slip(kSlipWidth, height, QImage::Format_RGB32);
    // Blue is the weakest channel, which gives the paper a warm tint: with paper at 240, green
    // ends at 235 to 240 and blue at 225 to 236.
    slip.fill(QColor(paper, paper - static_cast<int>(Uniform(random, 0, 6)), paper - static_cast<int>(Uniform(random, 4, 16))));
    const int ink = static_cast<int>(Uniform(random, 60, 135));

    QPainter painter(&slip);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(ink, ink, ink + 8));
    int y = kMargin;
    for (const PrintedLine& line : lines) {
        painter.setFont(line.large ? large : font);
        const int rowHeight = line.large ? lineHeight * 3 / 2 : lineHeight;
        const QRect row(kMargin, y, kSlipWidth - 2 * kMargin, rowHeight);
        painter.drawText(row, (line.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, line.left);
        if (!line.right.isEmpty())
            painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, line.right);
        y += rowHeight;
    }
    painter.end();
    return slip;
}

// Where the slip's corners land in the photograph: turned by up to 8 degrees about its
// centre, the top edge a little nearer or farther than the bottom, shifted a little.
QPolygonF SlipCorners(QSizeF slip, std::mt19937& random)
{
    // The slip fills 78 to 90 percent of the photograph's height unless that would make it wider
    // than 80 percent of the width, 960 pixels. For a slip 560 pixels wide this caps the scale at
    // about 1.71, so one less than 728 pixels high is always limited by its width.
    const double scale = std::min(kPhotoHeight * Uniform(random, 0.78, 0.9) / slip.height(), kPhotoWidth * 0.8 / slip.width());
    const double halfWidth = slip.width() * scale / 2;
    const double halfHeight = slip.height() * scale / 2;
    const double keystone = Uniform(random, -0.05, 0.05) * halfWidth;
    const QPointF centre(kPhotoWidth / 2.0 + Uniform(random, -60, 60), kPhotoHeight / 2.0 + Uniform(random, -40, 40));
    const double angle = Uniform(random, -8, 8) * std::numbers::pi / 180;
    // A positive keystone widens the top edge and narrows the bottom one by the same amount. The
    // corners run clockwise from the top left, the order PhotographSlip uses for the flat slip; a
    // different order would twist or flip the picture.
    const QPointF flat[] = { { -halfWidth - keystone, -halfHeight }, { halfWidth + keystone, -halfHeight },
        { halfWidth - keystone, halfHeight }, { -halfWidth + keystone, halfHeight } };
    QPolygonF corners;
    for (const QPointF& point : flat) {
        const QPointF jitter(Uniform(random, -8, 8), Uniform(random, -8, 8));
        corners << centre + jitter
                + QPointF(point.x() * std::cos(angle) - point.y() * std::sin(angle),
                    point.x() * std::sin(angle) + point.y() * std::cos(angle));
    }
    return corners;
}

// Light from one side, falling off across the picture.
void LightUnevenly(QImage& photo, std::mt19937& random)
{
    const double direction = Uniform(random, 0, 2 * std::numbers::pi);
    const QPointF centre(kPhotoWidth / 2.0, kPhotoHeight / 2.0);
    const QPointF reach(std::cos(direction) * kPhotoWidth / 2, std::sin(direction) * kPhotoHeight / 2);
    QLinearGradient light(centre - reach, centre + reach);
    // Multiplying by white changes nothing, while a dim of 153 leaves 60 percent, so paper at 240
    // darkens to 144 on the far side.
    const int dim = static_cast<int>(Uniform(random, 150, 205));
    light.setColorAt(0, Qt::white);
    light.setColorAt(1, QColor(dim, dim, dim));
    QPainter painter(&photo);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(photo.rect(), light);
}

// Out of focus and sensor noise: a smooth scale down and up, then a little grain.
QImage Soften(const QImage& photo, std::mt19937& random)
{
    const double factor = Uniform(random, 0.55, 0.8);
    // The loop below reads each pixel as a 32-bit QRgb, so the scaled result is converted to a
    // format with that layout.
    QImage blurred = photo
                         .scaled(static_cast<int>(kPhotoWidth * factor), static_cast<int>(kPhotoHeight * factor),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .scaled(kPhotoWidth, kPhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    std::uniform_int_distribution<int> grain(-6, 6);
    for (int y = 0; y < blurred.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(blurred.scanLine(y));
        for (int x = 0; x < blurred.width(); ++x) {
            // One shift for all three channels changes the brightness but hardly the tint. The
            // clamp keeps 252 + 6 at 255 instead of letting it wrap round to a dark value.
            const int shift = grain(random);
            const auto channel = [shift](int value) { return std::clamp(value + shift, 0, 255); };
            row[x] = qRgb(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])));
        }
    }
    return blurred;
}

} // namespace

HRESULT PhotographSlip(const std::vector<PrintedLine>& lines, const QFont& font, std::mt19937& random, QByteArray& jpeg)
{
    const QImage slip = PrintSlip(lines, font, random);

    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    const int table = static_cast<int>(Uniform(random, 55, 125));
    photo.fill(QColor(table + 18, table + 6, table));
    QTransform placement;
    const QRectF flat(slip.rect());
    const QPolygonF flatCorners({ flat.topLeft(), flat.topRight(), flat.bottomRight(), flat.bottomLeft() });
    if (!QTransform::quadToQuad(flatCorners, SlipCorners(slip.size(), random), placement))
        return E_FAIL;
    {
        // This painter has to end with the block, because LightUnevenly opens its own painter on
        // the same image.
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(placement);
        painter.drawImage(0, 0, slip);
    }
    LightUnevenly(photo, random);
    const QImage finished = Soften(photo, random);

    const int quality = std::uniform_int_distribution<int>(0, 1)(random) == 0 ? 10 : 75;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !finished.save(&buffer, "JPG", quality))
        return E_FAIL;
    return S_OK;
}

} // namespace fdx
