/*
 * Helpers for the export tests: they make and store sample receipts, then examine the finished
 * archive from outside. The archive is judged by separate programs, the zip tools and openpyxl
 * under Python, so an error in the export code cannot hide itself. Failures are reported through
 * gtest, mostly without stopping the caller.
 */
#include "export/xlsx/tests/ExportTestSupport.h"

#include "core/RecordFile.h"
#include "export/xlsx/tests/XlsxTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace fdx::test {

QByteArray MakeJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 230));
    // The painter has to end before the save, as it must let go of the image first.
    QPainter painter(&image);
    painter.drawLine(0, 0, width - 1, height - 1);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG")) << "no JPEG writer";
    return buffer.data();
}

void StoreRecord(ExpenseRecord record, const QByteArray& receipt)
{
    // An empty receipt means a record without an image. The ASSERT macros return from this
    // function only, so the calling test runs on after a failure.
    if (receipt.isEmpty()) {
        ASSERT_EQ(WriteExpenseRecord(record), S_OK);
        return;
    }
    ASSERT_EQ(WriteRecordWithImage(
                  record, reinterpret_cast<const std::uint8_t*>(receipt.constData()), static_cast<std::uint32_t>(receipt.size())),
        S_OK);
}

void ExpectZipToolsAccept(const QString& archive)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    const QString zipinfo = QStandardPaths::findExecutable(QStringLiteral("zipinfo"));
    // A missing tool counts as a failure, so the check can't pass unnoticed without having run.
    if (unzip.isEmpty() || zipinfo.isEmpty()) {
        ADD_FAILURE() << "unzip or zipinfo is not installed";
        return;
    }
    QString output;
    QString errors;
    EXPECT_EQ(RunProgram(unzip, { QStringLiteral("-t"), archive }, output, errors), 0) << (output + errors).toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("No errors detected"))) << output.toStdString();
    output.clear();
    EXPECT_EQ(RunProgram(zipinfo, { archive }, output, errors), 0) << (output + errors).toStdString();
}

QJsonObject RunOpenpyxl(const char* script, const QStringList& arguments)
{
    const QString python = PythonWithOpenpyxl();
    if (python.isEmpty())
        return {};
    // The one difference openpyxl remarks on is known: the styles part defines no named cell
    // styles (cellStyles), so openpyxl supplies its own default.
    const QString preamble = QStringLiteral("import warnings\n"
                                            "warnings.filterwarnings('ignore', message='Workbook contains no default style')\n");
    // The filter stands before the script so that it is in force when openpyxl loads the file. The
    // script finds the arguments from sys.argv[1] on.
    QStringList words = { QStringLiteral("-c"), preamble + QString::fromUtf8(script) };
    words += arguments;
    QString output;
    QString errors;
    const int code = RunProgram(python, words, output, errors);
    EXPECT_EQ(code, 0) << (output + errors).toStdString();
    // openpyxl warns about parts it does not understand; there must be none.
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    // All of the standard output is parsed, so the script must print one JSON object and nothing
    // else.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output.toUtf8(), &error);
    EXPECT_TRUE(document.isObject()) << output.toStdString();
    return document.object();
}

QStringList TempFolderEntries(const QString& programFolder)
{
    // Hidden entries count too, while a missing Temp folder gives an empty list.
    return QDir(programFolder + QStringLiteral("/Temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace fdx::test
