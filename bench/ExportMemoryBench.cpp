// Peak memory of the exports with receipts at two numbers of expenses, the PDF past the 130
// receipt pages its resource dictionary once held: each export runs in a child process of
// its own, whose peak resident size the kernel reports when it ends.
// With one receipt in memory at a time the peak does not grow with the number of expenses.
#include "bench/BenchRecords.h"
#include "core/ExpenseList.h"
#include "core/RecordFile.h"
#include "export/pdf/ExportPdfReport.h"
#include "export/xlsx/ExportXlsxData.h"
#include "settings/SettingsStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace fdx;

QByteArray ReceiptJpeg()
{
    QImage image(800, 600, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

void WriteRecords(int count, const QByteArray& receipt)
{
    for (int i = 0; i < count; ++i) {
        ExpenseRecord record = bench::NewBenchRecord();
        SetRecordText(record.vendor, QStringLiteral("Vendor %1").arg(i));
        record.date = SystemTime { 2026, 12, 0, 1 };
        record.amountWhole = i;
        bench::Require(WriteRecordWithImage(record, reinterpret_cast<const std::uint8_t*>(receipt.constData()),
                           static_cast<std::uint32_t>(receipt.size())),
            "WriteRecordWithImage");
    }
}

// Runs the export in a child and returns its peak resident size in KiB, or −1.
long PeakOfChild(bool pdf, const QString& output)
{
    const pid_t child = fork();
    if (child == 0) {
        ExpenseCollection collection;
        ExpenseList list(collection);
        bench::Require(collection.LoadAllRecords(), "LoadAllRecords");
        bench::Require(list.RebuildList(), "RebuildList");
        bool shown = false;
        HRESULT hr = E_FAIL;
        if (pdf) {
            PdfWriter writer;
            hr = ExportPdfReport(writer, list, output, {}, shown);
        } else {
            hr = ExportXlsxData(list, output, true, false, shown);
        }
        _exit(FAILED(hr) ? 1 : 0);
    }
    int status = 0;
    rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QByteArray receipt = ReceiptJpeg();
    std::printf("receipt of %lld bytes per expense\n", static_cast<long long>(receipt.size()));
    for (const bool pdf : { true, false }) {
        long peaks[2] = {};
        const int counts[2] = { pdf ? 40 : 100, pdf ? 300 : 1000 };
        for (int i = 0; i < 2; ++i) {
            QTemporaryDir home;
            qputenv("XDG_DATA_HOME", home.path().toUtf8());
            qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
            bench::Require(WriteNumber(SettingId::PDFDetailPages, 1), "WriteNumber");
            WriteRecords(counts[i], receipt);
            peaks[i] = PeakOfChild(pdf, home.path() + (pdf ? QStringLiteral("/r.pdf") : QStringLiteral("/r.xlsx")));
        }
        std::printf("%-24s %5d expenses: %7ld KiB   %5d expenses: %7ld KiB\n",
            pdf ? "PDF with detail pages" : "XLSX with receipt tabs", counts[0], peaks[0], counts[1], peaks[1]);
    }
    return 0;
}
