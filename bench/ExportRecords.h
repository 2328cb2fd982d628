#pragma once

#include "bench/BenchRecords.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <random>

namespace fdx::bench {

// A receipt-sized JPEG of about `targetBytes` bytes: noise compresses badly, so the size
// follows the pixel count.
inline QByteArray NoiseJpeg(int targetBytes)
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

// The expenses of the export benchmarks and their whole-process peers, written into the
// current data folder: vendors, fields and descriptions spread over the count, dates over
// one year, and the receipt with each when it is not empty.
inline void WriteExportRecords(int count, const QByteArray& receipt)
{
    for (int i = 0; i < count; ++i) {
        ExpenseRecord record = NewBenchRecord();
        SetRecordText(record.vendor, QStringLiteral("Vendor %1").arg(i % 977));
        SetRecordText(record.field1, QStringLiteral("Category %1").arg(i % 7));
        SetRecordText(record.field2, QStringLiteral("Type %1").arg(i % 3));
        SetRecordText(record.description, QStringLiteral("Expense number %1").arg(i));
        record.date = SystemTime { 2026, std::uint16_t(1 + i % 12), 0, std::uint16_t(1 + i % 28) };
        record.amountWhole = (i * 37) % 900;
        record.amountHundredths = i % 100;
        if (receipt.isEmpty())
            Require(WriteExpenseRecord(record), "WriteExpenseRecord");
        else
            Require(WriteRecordWithImage(record, reinterpret_cast<const std::uint8_t*>(receipt.constData()),
                        static_cast<std::uint32_t>(receipt.size())),
                "WriteRecordWithImage");
    }
}

} // namespace fdx::bench
