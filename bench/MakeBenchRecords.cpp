// Fills the data folder of the program folder named by XDG_DATA_HOME with COUNT expenses for
// the whole-process comparisons: vendors, fields and descriptions as the export benchmarks
// use them, dates over one year, and a receipt of about RECEIPT_BYTES bytes each when given.
#include "bench/ExportRecords.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COUNT [RECEIPT_BYTES]\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const QByteArray receipt = argc > 2 ? fdx::bench::NoiseJpeg(std::atoi(argv[2])) : QByteArray();
    fdx::bench::WriteExportRecords(count, receipt);
    return 0;
}
