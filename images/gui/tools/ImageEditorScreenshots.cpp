// Draws the image editor at 480 × 800 on a sample receipt into docs/screenshots/: the whole
// receipt as it opens, and the receipt zoomed in once with the card number painted over, so
// the editor's look can be checked by eye after a change. The receipt and the settings live
// in a temporary folder, never the user's.
// Usage: fdx_image_editor_screenshots [folder]

#include "core/RecordFile.h"
#include "images/JpegEncoder.h"
#include "images/gui/ImageCanvas.h"
#include "images/gui/ImageEditorDialog.h"
#include "platform/MallocBlock.h"
#include "tests/fixtures/RecordBuilders.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <turbojpeg.h>

#include <cstdio>

namespace {

constexpr QSize kWindow(480, 800);
constexpr QSize kReceipt(1200, 1600);

// A till receipt photographed on a dark desk: a slightly turned white slip with its lines.
QImage ReceiptPhoto()
{
    QImage photo(kReceipt, QImage::Format_RGB32);
    photo.fill(QColor(0x4a, 0x3b, 0x30));
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The origin goes to the photo's centre, is turned there, and then moves back by half the
    // slip's 860 × 1400, so the slip turns about its own middle. From here on all coordinates are
    // the slip's.
    p.translate(600, 800);
    p.rotate(-2.5);
    p.translate(-430, -700);
    p.fillRect(QRect(0, 0, 860, 1400), QColor(0xf7, 0xf5, 0xef));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(44);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x22, 0x22, 0x22));
    p.drawText(QRect(0, 60, 860, 60), Qt::AlignCenter, QStringLiteral("CORNER CAFE"));
    font.setBold(false);
    font.setPixelSize(30);
    p.setFont(font);
    p.drawText(QRect(0, 125, 860, 40), Qt::AlignCenter, QStringLiteral("12 Harbour Street"));
    p.drawText(QRect(0, 165, 860, 40), Qt::AlignCenter, QStringLiteral("22/12/2026  12:41"));
    const char* const lines[][2] = {
        { "2 x Flat white", "7.00" },
        { "1 x Soup of the day", "6.50" },
        { "1 x Club sandwich", "9.90" },
        { "1 x Sparkling water", "2.60" },
        { "1 x Lemon tart", "4.50" },
    };
    // Five rows of 56 take y from 280 to 560, which places the rule at 570 and the total at 590.
    // The prices add up to the 30.50 printed there, so a changed row needs a changed total.
    int y = 280;
    for (const auto& line : lines) {
        p.drawText(QRect(60, y, 600, 40), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(line[0]));
        p.drawText(QRect(560, y, 240, 40), Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(line[1]));
        y += 56;
    }
    p.drawLine(60, y + 10, 800, y + 10);
    font.setBold(true);
    font.setPixelSize(38);
    p.setFont(font);
    p.drawText(QRect(60, y + 30, 400, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TOTAL"));
    p.drawText(QRect(460, y + 30, 340, 50), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("USD 30.50"));
    font.setBold(false);
    font.setPixelSize(30);
    p.setFont(font);
    // This brings y to 700, half of the slip's height of 1400. The card number therefore starts at
    // the centre of the photo, where main() expects it after zooming in; adding a row above would
    // move it away.
    y += 140;
    p.drawText(QRect(60, y, 740, 40), Qt::AlignLeft, QStringLiteral("VISA  4929 1032 7781 4921"));
    p.drawText(QRect(60, y + 50, 740, 40), Qt::AlignLeft, QStringLiteral("AUTH 083114   EXP 09/28"));
    p.drawText(QRect(0, 1240, 860, 40), Qt::AlignCenter, QStringLiteral("Thank you for your visit"));
    return photo;
}

// Runs the event loop until the condition holds or five seconds have passed. The condition is
// asked once more at the end, so one that came true during the last round of events still counts.
template <typename Condition>
bool WaitFor(Condition done)
{
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const QPointF local(at);
    // Qt tells the button that changed from the buttons held down: a move changes none but holds
    // the left one, and a release changes the left one and holds none.
    QMouseEvent event(type, local, widget->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A stroke between two client points, drawn in small moves as a finger does.
void Stroke(fdx::ImageCanvas* canvas, QPoint from, QPoint to)
{
    SendMouse(canvas, QEvent::MouseButtonPress, from);
    constexpr int kMoves = 24;
    for (int move = 1; move <= kMoves; ++move)
        SendMouse(canvas, QEvent::MouseMove, from + (to - from) * move / kMoves);
    SendMouse(canvas, QEvent::MouseButtonRelease, to);
}

bool Save(QWidget& widget, const QString& path)
{
    // Events still queued, such as those that follow a stroke, are handled before the widget is
    // drawn into the picture.
    QApplication::processEvents();
    if (widget.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is constructed, so this must come before it. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application and the editor, the folder is destroyed after them and is
    // removed with its content on each return from main().
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    // Qt looks up the data and settings folders through these variables on Linux, so they are set
    // before anything is stored or read.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_SCREENSHOT_FOLDER);
    if (!QDir().mkpath(folder))
        return 1;

    // Drawing text needs the font system, so the photo is made after the QApplication.
    const QImage photo = ReceiptPhoto();
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    if (fdx::FAILED(fdx::EncodeBitmapToJpeg(photo, photo.width(), photo.height(), 90, TJSAMP_420, bytes, length)))
        return 1;
    // Frees the encoder's buffer when main() returns, early returns included; `bytes` stays valid
    // for the write below.
    const fdx::MallocBlock jpeg(bytes);
    fdx::ExpenseRecord record = fdx::test::MakeRecord(1, QStringLiteral("Corner Cafe"), 2026, 12, 22, 30, 50);
    // The editor is handed the record and not the picture, so the receipt has to be stored before
    // the editor is built.
    if (fdx::FAILED(fdx::WriteRecordWithImage(record, bytes, length))) {
        std::fprintf(stderr, "cannot store the sample receipt\n");
        return 1;
    }

    // Declared before the editor, its child, so that the editor is destroyed first.
    QWidget window;
    window.resize(kWindow);
    fdx::ImageEditorDialog editor(fdx::ImageEditorMode::StoredReceipt, record, &window);
    editor.show();
    fdx::ImageCanvas* canvas = editor.canvas();
    if (!WaitFor([&] { return canvas->picturePaints() > 0; })) {
        std::fprintf(stderr, "the receipt did not load\n");
        return 1;
    }
    if (!Save(editor, folder + QStringLiteral("/image-editor-480x800.png")))
        return 1;

    // In on the card number, which then lies across the middle, and painted over; the
    // strokes follow the slip's slant.
    canvas->zoomIn();
    canvas->zoomIn();
    // The count is taken after both zoom steps, and the wait ends at a later paint, so the strokes
    // meet the zoomed picture.
    const int paints = canvas->picturePaints();
    if (!WaitFor([&] { return canvas->picturePaints() > paints; }))
        return 1;
    // Each stroke rises 16 pixels over 376, about 2.4 degrees, close to the slip's turn of 2.5.
    // The three lie 14 pixels apart to cover the height of the digits.
    for (const int y : { 396, 410, 424 })
        Stroke(canvas, QPoint(4, y + 10), QPoint(380, y - 6));
    return Save(editor, folder + QStringLiteral("/image-editor-zoomed-strokes-480x800.png")) ? 0 : 1;
}
