#pragma once

#include "core/ExpenseRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

namespace fdx::test {

// The kills of each operation: FDX_KILL_COUNT when set (scripts/kill-loop sets it), else a
// few dozen.
int KillCount();

// How one run of fendrix-cli ended: killed before it finished, or with its exit status.
struct CliOutcome {
    bool killed = false;
    int status = -1;
    QString out;
    QString err;
};

// Runs the real fendrix-cli under the test's environment, to its end or killed with SIGKILL
// at a random moment. The moments are drawn from FDX_KILL_SEED when set, so a failing loop
// can be run again as it was; the seed is printed.
class CliRunner {
public:
    CliRunner();

    CliOutcome run(const QStringList& arguments);

    // Runs the command (as run 0) to its end a few times to learn how long it takes, then
    // `count` times killed within that time, calling `check` after each run with its number
    // and outcome.
    void killLoop(const char* operation, int count, const std::function<QStringList(int)>& arguments,
        const std::function<void(int, const CliOutcome&)>& check);

private:
    CliOutcome runFor(const QStringList& arguments, std::chrono::microseconds killAfter);

    std::uint32_t m_seed;
    std::mt19937 m_random;
};

struct StoredExpense {
    QString fileName;
    ExpenseRecord record;
    QByteArray receipt;
};

// Why the record file at `path` is not whole (it does not load, or its receipt length word
// disagrees with its size), or empty when it is; `record` is what was read.
QString RecordFileFault(const QString& path, ExpenseRecord& record);

// Every record file of the data folder, read as the program reads it. A file that is not
// whole fails the test.
QList<StoredExpense> LoadStoredExpenses(const QString& dataFolder);

// The files of the folders named as our replaced files' temporaries are (".<name>.XXXXXX").
QStringList LeftoverTemporaries(const QStringList& folders);

// A picture of noise, which JPEG cannot make small, so that writing it takes a while.
QByteArray NoiseJpeg(int width, int height, std::uint32_t seed);

// The exit status of a checking tool (qpdf, unzip), -1 when it did not run; with `output`,
// what it printed.
int RunChecker(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

} // namespace fdx::test
