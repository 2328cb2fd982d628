/*
 * Gives the backup tests their means to set up and inspect files: it builds records from a number
 * and writes them through the program's own record writer, reads a folder back as a map that can
 * be compared whole, and runs outside archive tools. A number n leads to both the record's
 * contents and its path, so a test can write expense n and find its file again by n alone.
 * Failures are recorded in the running test, while the helper still returns a value.
 */
#include "backup/tests/BackupTestEnvironment.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "tests/fixtures/RecordBuilders.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

namespace fdx::test {

ExpenseRecord BackupTestEnvironment::writeRecord(std::uint32_t n, const QString& vendor, const QString& field1,
    const QString& field2, const QByteArray& receipt, std::uint16_t year)
{
    // The day stays within 1 to 28, valid in every month: n = 27 gives 28 and n = 28 gives 1
    // again. The amount is n and 50 cents.
    ExpenseRecord record
        = MakeRecord(n, vendor, year, 3, static_cast<std::uint16_t>(1 + n % 28), static_cast<std::int32_t>(n), 50);
    SetRecordText(record.field1, field1);
    SetRecordText(record.field2, field2);
    EXPECT_EQ(WriteRecordWithImage(
                  record, reinterpret_cast<const std::uint8_t*>(receipt.constData()), static_cast<std::uint32_t>(receipt.size())),
        S_OK);
    return record;
}

QString BackupTestEnvironment::recordPath(std::uint32_t n) const
{
    QString path;
    EXPECT_EQ(RecordPathFor(IdNumber(n), path), S_OK);
    return path;
}

QMap<QString, QByteArray> BackupTestEnvironment::FilesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the folder and sorted by the map, so the order of iteration does
        // not affect a comparison.
        files.insert(base.relativeFilePath(path), ReadFileBytes(path));
    }
    return files;
}

bool BackupTestEnvironment::ToolsInstalled(const QStringList& tools)
{
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return false;
    }
    return true;
}

ToolResult BackupTestEnvironment::RunTool(const QString& tool, const QStringList& arguments)
{
    ToolResult result;
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " is not installed";
        return result;
    }
    QProcess process;
    process.start(program, arguments);
    // False after 60 seconds, and also when the program could not be started; exitCode then keeps
    // its initial -1.
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << tool.toStdString() << " did not finish";
        return result;
    }
    // A crashed process has no meaningful exit code, so it reports -1 and cannot pass for success.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

} // namespace fdx::test
