#include "cli/Commands.h"

#include "sync/service/ReceiptReader.h"
#include "sync/service/RecognitionResultText.h"

#include <QFile>

#include <cstdio>

namespace fdx::cli {

namespace {

const QString kCommand = QStringLiteral("recognize");

} // namespace

int RunRecognize(const QStringList& words)
{
    if (words.size() != 1)
        return UsageError(kCommand, QStringLiteral("wrong number of arguments"));
    QFile file(words.first());
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(
            stderr, "fendrix-cli recognize: %s cannot be read: %s\n", qPrintable(words.first()), qPrintable(file.errorString()));
        return kExitFailure;
    }
    const QByteArray picture = file.readAll();
    ReceiptReader reader;
    if (FAILED(reader.open())) {
        std::fprintf(stderr, "fendrix-cli recognize: Tesseract's English language data is missing (tesseract-ocr-eng)\n");
        return kExitFailure;
    }
    ReceiptFields fields;
    const HRESULT hr = reader.read(
        reinterpret_cast<const std::uint8_t*>(picture.constData()), static_cast<std::size_t>(picture.size()), fields);
    if (hr == E_NOT_A_PICTURE) {
        std::fprintf(stderr, "fendrix-cli recognize: %s is not a picture\n", qPrintable(words.first()));
        return kExitFailure;
    }
    if (FAILED(hr)) {
        std::fprintf(stderr, "fendrix-cli recognize: %s could not be read (0x%08X)\n", qPrintable(words.first()),
            static_cast<unsigned>(hr));
        return kExitFailure;
    }
    std::fputs(BuildRecognitionResult(fields, nullptr).c_str(), stdout);
    return kExitSuccess;
}

} // namespace fdx::cli
