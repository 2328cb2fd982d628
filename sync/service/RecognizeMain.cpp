// fendrix-recognize RECEIPT: reads a photograph of a receipt as the recognition service does
// and prints the tagged result it would send. fendrix-cli recognize runs it, so that every
// other command starts without the recognition libraries and what they bring with them.
#include "sync/service/ReceiptReader.h"
#include "sync/service/RecognitionResultText.h"

#include <QFile>

#include <cstdio>

using namespace fdx;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RECEIPT.jpg\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fendrix-cli recognize: %s cannot be read: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray picture = file.readAll();
    ReceiptReader reader;
    if (FAILED(reader.open())) {
        std::fprintf(stderr, "fendrix-cli recognize: Tesseract's English language data is missing (tesseract-ocr-eng)\n");
        return 1;
    }
    ReceiptFields fields;
    const HRESULT hr = reader.read(
        reinterpret_cast<const std::uint8_t*>(picture.constData()), static_cast<std::size_t>(picture.size()), fields);
    if (hr == E_NOT_A_PICTURE) {
        std::fprintf(stderr, "fendrix-cli recognize: %s is not a picture\n", qPrintable(path));
        return 1;
    }
    if (FAILED(hr)) {
        std::fprintf(
            stderr, "fendrix-cli recognize: %s could not be read (0x%08X)\n", qPrintable(path), static_cast<unsigned>(hr));
        return 1;
    }
    std::fputs(BuildRecognitionResult(fields, nullptr).c_str(), stdout);
    return 0;
}
