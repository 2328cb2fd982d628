// Fills the data folder of the program folder named by XDG_DATA_HOME with COUNT expenses for
// the whole-process comparisons: vendors, fields and descriptions as the export benchmarks
// use them, dates over one year, and a receipt of about RECEIPT_BYTES bytes each when given.
#include "bench/BenchRecords.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <random>

namespace {

using namespace fdx;

// Noise compresses badly, so the size of the JPEG follows the pixel count.
QByteArray NoiseJpeg(int targetBytes)
{
    for (int side = 64;; side *= 2) {
        QImage image(side, side, QImage::Format_RGB32);
        std::mt19937 random(7);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, random());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 90);
        if (bytes.size() >= targetBytes || side >= 4096)
            return bytes;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COUNT [RECEIPT_BYTES]\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const QByteArray receipt = argc > 2 ? NoiseJpeg(std::atoi(argv[2])) : QByteArray();
    for (int i = 0; i < count; ++i) {
        ExpenseRecord record = bench::NewBenchRecord();
        SetRecordText(record.vendor, QStringLiteral("Vendor %1").arg(i % 977));
        SetRecordText(record.field1, QStringLiteral("Category %1").arg(i % 7));
        SetRecordText(record.field2, QStringLiteral("Type %1").arg(i % 3));
        SetRecordText(record.description, QStringLiteral("Expense number %1").arg(i));
        record.date = SystemTime { 2026, std::uint16_t(1 + i % 12), 0, std::uint16_t(1 + i % 28) };
        record.amountWhole = (i * 37) % 900;
        record.amountHundredths = i % 100;
        if (receipt.isEmpty())
            bench::Require(WriteExpenseRecord(record), "WriteExpenseRecord");
        else
            bench::Require(WriteRecordWithImage(record, reinterpret_cast<const std::uint8_t*>(receipt.constData()),
                               static_cast<std::uint32_t>(receipt.size())),
                "WriteRecordWithImage");
    }
    return 0;
}
