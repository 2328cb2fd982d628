/*
 * Runs the built command-line program as a child process with the word recognize and checks its
 * exit code, standard output and standard error. One test feeds it a generated receipt picture and
 * expects three tag lines; the other feeds it bad files and wrong argument counts. Input files
 * live in a temporary folder that lasts as long as its test.
 */
#include "sync/service/generator/ReceiptGenerator.h"
#include "sync/service/tests/GuiForFonts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace fdx {
namespace {

struct CliRun {
    int status;
    QString out;
    QString err;
};

// EXPECT is used in the helpers because gtest's ASSERT macros cannot return from a function that
// yields a value. A crash is reported as -1, so it cannot pass for an expected 0, 1 or 2.
CliRun Recognize(const QStringList& arguments)
{
    QProcess process;
    QStringList words { QStringLiteral("recognize") };
    words += arguments;
    process.start(QStringLiteral(FDX_CLI_PATH), words);
    EXPECT_TRUE(process.waitForFinished(120000));
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}

// The file is closed when it goes out of scope on return, so its bytes are written out before the
// child process opens it.
QString Saved(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(RecognizeCommandTest, PrintsTheTagsItWouldSendOneALine)
{
    test::EnsureFontApplication();
    QTemporaryDir folder;
    GeneratedReceipt receipt;
    ASSERT_GE(GenerateReceipt(2, receipt), 0);
    const CliRun run = Recognize({ Saved(folder, "receipt.jpg", receipt.jpeg) });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
        "<ExpenseDate>7/27/2025</ExpenseDate>\n<ExpenseAmount>70.77</ExpenseAmount>\n"
        "<ExpenseVendor>Green Leaf Market</ExpenseVendor>\n");
}

TEST(RecognizeCommandTest, BadInputGetsAClearError)
{
    QTemporaryDir folder;
    const struct {
        QStringList arguments;
        // A file that cannot be used gives 1, a wrong argument count gives 2.
        int status;
        const char* message;
    } cases[] = {
        { { Saved(folder, "notes.jpg", "shopping list") }, 1, "is not a picture" },
        { { folder.filePath(QStringLiteral("missing.jpg")) }, 1, "cannot be read" },
        { {}, 2, "wrong number of arguments" },
        { { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") }, 2, "wrong number of arguments" },
    };
    for (const auto& c : cases) {
        const CliRun run = Recognize(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

} // namespace
} // namespace fdx
