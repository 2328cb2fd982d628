/*
 * Runs the command-line program as a child process, to its end or killed after a random delay, and
 * inspects the files that remain. killLoop times a few whole runs, draws each delay from the
 * seeded generator and hands every outcome to the caller's check, which can use the file helpers
 * below. Several functions report through gtest expectations, so they belong inside a running
 * test.
 */
#include "tests/killloop/KillLoop.h"

#include "core/RecordFile.h"
#include "platform/MallocBlock.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace fdx::test {

namespace {

constexpr int kDefaultKillCount = 30;

// An unset or unparsable variable falls back to a random seed; 0 is accepted as a seed.
std::uint32_t KillSeed()
{
    bool ok = false;
    const std::uint32_t seed = qEnvironmentVariable("FDX_KILL_SEED").toUInt(&ok);
    return ok ? seed : std::random_device {}();
}

} // namespace

// Unset, non-numeric, zero and negative values all give the default, so the loop cannot be
// switched off by setting 0.
int KillCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("FDX_KILL_COUNT", &ok);
    return ok && count > 0 ? count : kDefaultKillCount;
}

CliRunner::CliRunner()
    : m_seed(KillSeed())
    , m_random(m_seed)
{
}

CliOutcome CliRunner::run(const QStringList& arguments)
{
    return runFor(arguments, std::chrono::microseconds::zero());
}

// A killAfter of zero means no kill.
CliOutcome CliRunner::runFor(const QStringList& arguments, std::chrono::microseconds killAfter)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL would override LANG, so it has to go for the fixed locale to take effect.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.remove(QStringLiteral("LC_ALL"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(FDX_CLI_PATH), arguments);
    EXPECT_TRUE(process.waitForStarted());
    if (killAfter > std::chrono::microseconds::zero()) {
        std::this_thread::sleep_for(killAfter);
        // A run that is over already is left as it ended: the signal reaches at most the
        // process that has not been waited for yet.
        process.kill();
    }
    EXPECT_TRUE(process.waitForFinished(60000));
    CliOutcome outcome;
    // A child ended by a signal has no exit code of its own; its status becomes -1, so a check for
    // 0 fails on it as well.
    outcome.killed = process.exitStatus() == QProcess::CrashExit;
    outcome.status = outcome.killed ? -1 : process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

void CliRunner::killLoop(const char* operation, int count, const std::function<QStringList(int)>& arguments,
    const std::function<void(int, const CliOutcome&)>& check)
{
    // The first run also makes the folders and the settings store; the quickest of a few is
    // how long the command takes.
    auto took = std::chrono::microseconds::max();
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        const auto start = std::chrono::steady_clock::now();
        const CliOutcome whole = run(arguments(0));
        took = std::min(took, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
        ASSERT_EQ(whole.status, 0) << operation << ": " << whole.err.toStdString();
        check(0, whole);
    }
    // With a quickest run of 8000 us the delays fall between 1 and 8000 us. The floor of 2 keeps
    // the upper bound above the lower one however short the measured time is.
    std::uniform_int_distribution<long> moment(1, std::max<long>(2, static_cast<long>(took.count())));
    int killed = 0;
    // Run 0 is the warm-up, so kills count from 1. Stopping at the first failure keeps later runs
    // from changing what the failing one left on disk.
    for (int i = 1; i <= count && !testing::Test::HasFailure(); ++i) {
        const CliOutcome outcome = runFor(arguments(i), std::chrono::microseconds(moment(m_random)));
        if (outcome.killed)
            ++killed;
        else
            EXPECT_EQ(outcome.status, 0) << operation << " run " << i << ": " << outcome.err.toStdString();
        check(i, outcome);
    }
    std::printf("%s: %d kills within %lld us (seed %u), %d of them before the end\n", operation, count,
        static_cast<long long>(took.count()), m_seed, killed);
}

// The record is zeroed first, so a failed read cannot leave the caller's earlier contents in it.
QString RecordFileFault(const QString& path, ExpenseRecord& record)
{
    record = ZeroedRecord();
    if (FAILED(ReadExpenseRecord(path, record)))
        return QStringLiteral("does not load");
    if (QFileInfo(path).size() != qint64(kRecordHeaderSize) + record.receiptLength)
        return QStringLiteral("has a receipt length word that disagrees with its size");
    return {};
}

// A faulty file fails the test but is still appended, so the list's size is the number of record
// files. A receipt that cannot be read is left empty without a failure here; callers compare it
// themselves.
QList<StoredExpense> LoadStoredExpenses(const QString& dataFolder)
{
    QList<StoredExpense> expenses;
    const QStringList names = QDir(dataFolder).entryList({ QStringLiteral("*.xp2") }, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        StoredExpense expense { name, ZeroedRecord(), {} };
        const QString fault = RecordFileFault(dataFolder + QLatin1Char('/') + name, expense.record);
        EXPECT_TRUE(fault.isEmpty()) << name.toStdString() << " " << fault.toStdString();
        std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        const HRESULT read = ReadJPEGFromCache(expense.record.id, bytes, length);
        // Takes over the buffer before the result is looked at, so it is released on both paths;
        // the QByteArray below holds its own copy.
        const MallocBlock receipt(bytes);
        if (SUCCEEDED(read))
            expense.receipt = QByteArray(reinterpret_cast<const char*>(receipt.get()), static_cast<qsizetype>(length));
        expenses.append(expense);
    }
    return expenses;
}

QStringList LeftoverTemporaries(const QStringList& folders)
{
    // Matches ".a.xp2.Ab12Cd" but neither "a.xp2" nor ".a.xp2", whose last part is not six
    // characters long.
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    QStringList found;
    for (const QString& folder : folders) {
        // Without QDir::Hidden the listing would omit names that start with a dot, which are the
        // very ones sought.
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (temporary.match(name).hasMatch())
                found.append(folder + QLatin1Char('/') + name);
        }
    }
    return found;
}

// The same size and seed give the same pixels, so a test can recreate its picture.
QByteArray NoiseJpeg(int width, int height, std::uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (random() & 0xffffffu);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 90));
    return jpeg;
}

// A tool that fails to start, runs past 60 s or crashes gives -1 and leaves output untouched; a
// nonzero exit still fills it.
int RunChecker(const QString& program, const QStringList& arguments, QByteArray* output)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitCode();
}

} // namespace fdx::test
