// The image editor on a 1600 × 1200 and a 4000 × 3000 receipt, on the offscreen platform in a
// 480 × 800 window: from the dialog made to its first paint of the loaded picture, one brush
// move from the pointer event to the repainted box, and the peak memory of a whole edit (open,
// paint, one stroke, save; each in a child process) against the decoded picture. Beside the
// first two, the same work done the way a Qt program is commonly written: QImage::fromData, a
// smoothly scaled pixmap in a QLabel; and a canvas that paints the stroke on the full picture
// and repaints itself whole, scaling the picture in paintEvent.
#include "bench/BenchRecords.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "images/JpegEncoder.h"
#include "images/gui/EditorGeometry.h"
#include "images/gui/ImageCanvas.h"
#include "images/gui/ImageEditorDialog.h"
#include "platform/MallocBlock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>

namespace {

using namespace fdx;

constexpr QSize kWindow(480, 800);

// A photograph-like receipt: a soft gradient with sensor-like noise and dark lines of print,
// encoded as a phone camera does (4:2:0, quality 90).
QByteArray ReceiptJpeg(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const bool print = (y / 24) % 3 == 1 && (y % 24) < 14;
        for (int x = 0; x < width; ++x) {
            const int base = print && (x / 16) % 5 != 4 ? 40 : 200 + (x + y) * 40 / (width + height);
            const int grey = std::clamp(base + noise(random), 0, 255);
            row[x] = qRgb(grey, grey, std::min(255, grey + 8));
        }
    }
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    bench::Require(EncodeBitmapToJpeg(picture, width, height, 90, TJSAMP_420, bytes, length), "EncodeBitmapToJpeg");
    const MallocBlock owned(bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
}

struct Receipt {
    QByteArray jpeg;
    ExpenseRecord record;
};

// The record of one picture size, written on first use into the run's data folder.
const Receipt& ReceiptOf(int width)
{
    static std::map<int, Receipt> receipts;
    auto found = receipts.find(width);
    if (found != receipts.end())
        return found->second;
    Receipt receipt { ReceiptJpeg(width, width * 3 / 4), bench::NewBenchRecord() };
    bench::Require(WriteRecordWithImage(receipt.record, reinterpret_cast<const std::uint8_t*>(receipt.jpeg.constData()),
                       static_cast<std::uint32_t>(receipt.jpeg.size())),
        "WriteRecordWithImage");
    return receipts.emplace(width, std::move(receipt)).first->second;
}

template <typename Condition>
void Await(Condition done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// An editor shown on the receipt of one width, its picture painted.
struct OpenEditor {
    QWidget parent;
    std::unique_ptr<ImageEditorDialog> dialog;

    explicit OpenEditor(int width)
    {
        parent.resize(kWindow);
        dialog = std::make_unique<ImageEditorDialog>(ImageEditorMode::StoredReceipt, ReceiptOf(width).record, &parent);
        dialog->show();
        ImageCanvas* canvas = dialog->canvas();
        Await([&] { return canvas->picturePaints() > 0; });
    }
};

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const QPointF local(at);
    QMouseEvent event(type, local, widget->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void BM_EditorOpenToFirstPaint(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    ReceiptOf(width);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        OpenEditor editor(width);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

// The common way: decode with Qt's own reader, scale smoothly to the window, show in a label.
class PaintedLabel : public QLabel {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        ++paints;
    }
};

void BM_PeerLabelOpenToFirstPaint(benchmark::State& state)
{
    const QByteArray& jpeg = ReceiptOf(static_cast<int>(state.range(0))).jpeg;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        PaintedLabel label;
        label.resize(kWindow);
        const QImage picture = QImage::fromData(jpeg, "JPG");
        label.setPixmap(QPixmap::fromImage(picture.scaled(kWindow, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        label.show();
        Await([&] { return label.paints > 0; });
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

void BM_EditorBrushMove(benchmark::State& state)
{
    OpenEditor editor(static_cast<int>(state.range(0)));
    ImageCanvas* canvas = editor.dialog->canvas();
    const EditorRect display = canvas->displayRect();
    const int y = (display.top + display.bottom) / 2;
    QPoint at(display.left + 40, y);
    SendMouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton);
    int step = 6;
    for (auto _ : state) {
        if (at.x() + step > display.right - 40 || at.x() + step < display.left + 40)
            step = -step;
        at.rx() += step;
        const int paints = canvas->picturePaints();
        SendMouse(canvas, QEvent::MouseMove, at, Qt::LeftButton);
        Await([&] { return canvas->picturePaints() > paints; });
    }
    SendMouse(canvas, QEvent::MouseButtonRelease, at, Qt::NoButton);
    editor.dialog->cancel();
}

// The common way: the stroke goes onto the full picture and the whole widget repaints,
// letting QPainter scale the picture to the window on every paint.
class WholeRepaintCanvas : public QWidget {
public:
    explicit WholeRepaintCanvas(QImage picture)
        : m_picture(std::move(picture))
    {
    }
    int paints = 0;
    QPoint last;

    void strokeTo(QPoint to)
    {
        const QTransform toPicture = QTransform::fromScale(
            static_cast<qreal>(m_picture.width()) / target().width(), static_cast<qreal>(m_picture.height()) / target().height());
        QPainter painter(&m_picture);
        painter.setPen(QPen(QColor(50, 50, 50), 12, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(toPicture.map(last - target().topLeft()), toPicture.map(to - target().topLeft()));
        last = to;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(96, 96, 96));
        painter.drawImage(target(), m_picture);
        ++paints;
    }

private:
    QRect target() const
    {
        const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
        return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }

    QImage m_picture;
};

void BM_PeerWholeRepaintBrushMove(benchmark::State& state)
{
    WholeRepaintCanvas canvas(QImage::fromData(ReceiptOf(static_cast<int>(state.range(0))).jpeg, "JPG"));
    canvas.resize(kWindow);
    canvas.show();
    Await([&] { return canvas.paints > 0; });
    canvas.last = QPoint(60, kWindow.height() / 2);
    int step = 6;
    for (auto _ : state) {
        QPoint to = canvas.last + QPoint(step, 0);
        if (to.x() > kWindow.width() - 60 || to.x() < 60) {
            step = -step;
            to = canvas.last + QPoint(step, 0);
        }
        const int paints = canvas.paints;
        canvas.strokeTo(to);
        Await([&] { return canvas.paints > paints; });
    }
}

long StatusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

constexpr char kPeakOfEditOption[] = "--peak-of-edit";

// In a process of its own, so that no earlier benchmark's freed memory is reused unseen: one
// whole edit of the record file at `recordPath` (open, first paint, one stroke, Submit). Prints
// the peak resident size above what the process held before the edit, in bytes; the kernel's
// high-water mark is reset first.
int PeakOfEdit(const QString& recordPath)
{
    ExpenseRecord record = ZeroedRecord();
    bench::Require(ReadExpenseRecord(recordPath, record), "ReadExpenseRecord");
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return 1;
    reset.close();
    const long before = StatusKiB("VmRSS:");
    QWidget parent;
    parent.resize(kWindow);
    ImageEditorDialog dialog(ImageEditorMode::StoredReceipt, record, &parent);
    dialog.show();
    ImageCanvas* canvas = dialog.canvas();
    Await([&] { return canvas->picturePaints() > 0 || !dialog.isVisible(); });
    if (!dialog.isLoaded())
        return 1;
    const EditorRect display = canvas->displayRect();
    const int y = (display.top + display.bottom) / 2;
    SendMouse(canvas, QEvent::MouseButtonPress, QPoint(display.left + 40, y), Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseMove, QPoint(display.right - 40, y), Qt::LeftButton);
    SendMouse(canvas, QEvent::MouseButtonRelease, QPoint(display.right - 40, y), Qt::NoButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("submitKey")), Qt::LeftButton);
    if (dialog.result() != ImageEditorDialog::kSavedResult)
        return 1;
    std::printf("%ld\n", (StatusKiB("VmHWM:") - before) * 1024);
    return 0;
}

// The peak of one whole edit against the decoded picture (4 bytes a pixel).
void BM_EditorPeakMemory(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const Receipt& receipt = ReceiptOf(width);
    QString path;
    bench::Require(RecordPathFor(receipt.record.id, path), "RecordPathFor");
    double peak = 0;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kPeakOfEditOption), path });
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            state.SkipWithError("the edit in the child process failed");
            break;
        }
        peak = std::max(peak, child.readAllStandardOutput().trimmed().toDouble());
        // The next edit starts from the receipt as it was.
        ExpenseRecord record = receipt.record;
        bench::Require(WriteRecordWithImage(record, reinterpret_cast<const std::uint8_t*>(receipt.jpeg.constData()),
                           static_cast<std::uint32_t>(receipt.jpeg.size())),
            "WriteRecordWithImage");
    }
    const double decoded = 4.0 * width * (width * 3 / 4);
    state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
    state.counters["decoded_MiB"] = decoded / (1024.0 * 1024.0);
    state.counters["peak_per_decoded"] = peak / decoded;
}

BENCHMARK(BM_EditorOpenToFirstPaint)->Arg(1600)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerLabelOpenToFirstPaint)->Arg(1600)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorBrushMove)->Arg(1600)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerWholeRepaintBrushMove)->Arg(1600)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorPeakMemory)->Arg(1600)->Arg(4000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The child of the memory benchmark works in its parent's folders.
    const bool child = argc == 3 && std::strcmp(argv[1], kPeakOfEditOption) == 0;
    const QTemporaryDir home;
    if (!home.isValid())
        return 1;
    if (!child) {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    }
    QApplication application(argc, argv);
    if (child)
        return PeakOfEdit(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
