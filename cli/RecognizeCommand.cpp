#include "cli/Commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace fdx::cli {

namespace {

const QString kCommand = QStringLiteral("recognize");
const QString kReaderName = QStringLiteral("fendrix-recognize");

// The reader sits in the plug-in folder beside the recognition service when installed
// (lib/fendrix-expense/ beside bin/), and beside fendrix-cli in a build tree.
QString FindReader()
{
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
        { folder + QStringLiteral("/../lib/fendrix-expense/") + kReaderName, folder + QLatin1Char('/') + kReaderName }) {
        const QFileInfo reader(candidate);
        if (reader.isFile() && reader.isExecutable())
            return reader.canonicalFilePath();
    }
    return {};
}

} // namespace

int RunRecognize(const QStringList& words)
{
    if (words.size() != 1)
        return UsageError(kCommand, QStringLiteral("wrong number of arguments"));
    const QString reader = FindReader();
    if (reader.isEmpty()) {
        std::fprintf(stderr, "fendrix-cli recognize: the receipt reader %s is not installed\n", qPrintable(kReaderName));
        return kExitFailure;
    }
    // The reader says what went wrong itself, on the same streams.
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(reader, words);
    if (!process.waitForStarted() || !process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "fendrix-cli recognize: the receipt reader %s did not finish\n", qPrintable(reader));
        return kExitFailure;
    }
    return process.exitCode() == 0 ? kExitSuccess : kExitFailure;
}

} // namespace fdx::cli
