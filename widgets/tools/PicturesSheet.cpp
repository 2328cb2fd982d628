// Draws every program picture at its natural size, once at 1× and once at 2× shown pixel for
// pixel, on one sheet, so the set can be checked by eye after a change.
// Usage: fdx_pictures_sheet [file]

#include "widgets/ProgramPictures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

struct Entry {
    fdx::ProgramPicture picture;
    const char* name;
};
// Table order is the order of the rows on the sheet, top to bottom.
const Entry kEntries[] = {
    { fdx::ProgramPicture::Splash153, "153 splash" },
    { fdx::ProgramPicture::ListStatus156, "156 list status" },
    { fdx::ProgramPicture::ListPending230, "230 recognition pending" },
    { fdx::ProgramPicture::ReceiptNone217, "217 no receipt" },
    { fdx::ProgramPicture::ReceiptBusy218, "218 receipt busy" },
    { fdx::ProgramPicture::ReceiptStored222, "222 receipt stored" },
    { fdx::ProgramPicture::FieldAmount157, "157 amount" },
    { fdx::ProgramPicture::FieldDate158, "158 date" },
    { fdx::ProgramPicture::FieldVendor159, "159 vendor" },
    { fdx::ProgramPicture::FieldDescription171, "171 description" },
    { fdx::ProgramPicture::FieldOne257, "257 field 1" },
    { fdx::ProgramPicture::FieldTwo258, "258 field 2" },
};
constexpr int kMargin = 16;
constexpr int kLabelWidth = 220;

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is constructed, so the default must be set before
    // that. A value already in the environment wins; an empty one counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_PICTURES_SHEET);

    int width = 0;
    int height = kMargin;
    for (const Entry& entry : kEntries) {
        const QSize natural = fdx::NaturalSize(entry.picture);
        // Three natural widths cover the 1× picture and the doubled one, and three margins go
        // left, between and right. A 100×50 picture needs 220 + 300 + 48 = 568 pixels, and its row
        // adds 50 * 2 + 16 = 116 to the height. The widest row sets the sheet's width.
        width = std::max(width, kLabelWidth + natural.width() * 3 + kMargin * 3);
        height += natural.height() * 2 + kMargin;
    }

    // A light grey ground, so white and transparent backgrounds can be told apart.
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter p(&sheet);
    int y = kMargin;
    for (const Entry& entry : kEntries) {
        // This pass must step y and x just as the measuring loop counted them, or pictures run off
        // the sheet.
        const QSize natural = fdx::NaturalSize(entry.picture);
        p.setPen(Qt::black);
        p.drawText(
            QRect(kMargin, y, kLabelWidth, natural.height()), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(entry.name));
        int x = kMargin + kLabelWidth;
        p.drawPixmap(x, y, fdx::DrawProgramPicture(entry.picture, natural));
        x += natural.width() + kMargin;
        QPixmap doubled = fdx::DrawProgramPicture(entry.picture, natural, 2.0);
        // At a ratio of 2 the painter would shrink the pixmap back to its natural size; at 1 each
        // of its pixels covers one sheet pixel.
        doubled.setDevicePixelRatio(1.0);
        p.drawPixmap(x, y, doubled);
        y += natural.height() * 2 + kMargin;
    }
    // Painting has to be finished before the image is saved.
    p.end();

    // mkpath() also succeeds when the folder already exists, so only a real failure gives exit
    // code 1.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !sheet.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
