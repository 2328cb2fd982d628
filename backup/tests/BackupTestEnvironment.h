#pragma once

#include "core/ExpenseRecord.h"
#include "platform/Progress.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace fdx::test {

// Remembers every step it is told of.
class RecordingProgress final : public Progress {
public:
    void advance(std::uint32_t done, std::uint32_t total) override { steps.append({ done, total }); }
    QList<std::pair<std::uint32_t, std::uint32_t>> steps;
};

struct ToolResult {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;

    QString text() const { return QString::fromLocal8Bit(output + errors); }
};

// A temporary home with a data folder to back up or restore into, the prompt of the test, and
// the outside tools that read archives.
class BackupTestEnvironment : public TempEnvironment {
protected:
    // Writes the record file of expense n with the given texts and receipt bytes.
    ExpenseRecord writeRecord(std::uint32_t n, const QString& vendor, const QString& field1 = {}, const QString& field2 = {},
        const QByteArray& receipt = {}, std::uint16_t year = 2026);
    QString recordPath(std::uint32_t n) const;
    QString backupPath() const { return documentsFolder() + QStringLiteral("/Expenses.fdx"); }

    // Relative path → contents of every file below `folder`, hidden ones included.
    static QMap<QString, QByteArray> FilesUnder(const QString& folder);
    static bool ToolsInstalled(const QStringList& tools);
    // The tool's exit code and output; a tool that is missing or hangs fails the test.
    static ToolResult RunTool(const QString& tool, const QStringList& arguments);

    RecordingPrompt prompt;
};

} // namespace fdx::test
