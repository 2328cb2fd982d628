#include "tests/killloop/KillLoop.h"
#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "platform/AtomicFile.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace fdx {
namespace {

using test::CliOutcome;
using test::LeftoverTemporaries;
using test::LoadStoredExpenses;
using test::StoredExpense;

// fendrix-cli killed with SIGKILL at random moments of each operation that writes. After
// every kill what is on disk must be what a run that was never started or one that ended
// would leave: every record file loads, no expense is half made, and no temporary file of
// ours is left beside what was being replaced.
class KillLoopTest : public test::TempEnvironment {
protected:
    void SetUp() override
    {
        TempEnvironment::SetUp();
        ASSERT_TRUE(QDir().mkpath(outputFolder()));
    }

    QString tempFolder() const { return programFolder() + QStringLiteral("/Temp"); }
    QString outputFolder() const { return root() + QStringLiteral("/out"); }

    // What a killed run may leave is what the next start (the data and Temp folders) or the
    // next write of the same file (beside a report or a backup) clears: the complete new
    // contents of a replaced file under their temporary name, when the kill fell between the
    // naming and the rename, whose writer's lock died with it. Each such file must be whole;
    // anything that clean-up does not take, and anything after a run that ended, fails. The
    // settings store's lock is the kernel's and dies with its holder, so no run waits for it.
    void checkLeftBehind(int run, const CliOutcome& outcome, const QStringList& more = {})
    {
        const QStringList folders = QStringList { dataFolder(), tempFolder() } + more;
        for (const QString& path : LeftoverTemporaries(folders)) {
            if (!outcome.killed || !path.startsWith(dataFolder() + QLatin1Char('/')))
                continue;
            ExpenseRecord record;
            const QString fault = test::RecordFileFault(path, record);
            EXPECT_TRUE(fault.isEmpty()) << "run " << run << " left " << path.toStdString() << ", which " << fault.toStdString();
        }
        if (outcome.killed) {
            for (const QString& folder : folders)
                EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder), S_OK);
        }
        for (const QString& path : LeftoverTemporaries(folders))
            ADD_FAILURE() << "run " << run << (outcome.killed ? " was killed and left " : " ended and left ")
                          << path.toStdString();
    }

    // Ten expenses with receipts, written by the library as an earlier run would have.
    QMap<QString, QByteArray> storeExpenses()
    {
        QMap<QString, QByteArray> files;
        for (std::uint32_t n = 1; n <= 10; ++n) {
            ExpenseRecord record = test::MakeRecord(n, QStringLiteral("Stored %1").arg(n), 2026, 12, n, n, 0);
            const QByteArray receipt = test::NoiseJpeg(400, 300, n);
            EXPECT_EQ(WriteRecordWithImage(record, reinterpret_cast<const std::uint8_t*>(receipt.constData()),
                          static_cast<std::uint32_t>(receipt.size())),
                S_OK);
            QString path;
            EXPECT_EQ(RecordPathFor(record.id, path), S_OK);
            files.insert(QFileInfo(path).fileName(), test::ReadFileBytes(path));
        }
        return files;
    }

    // The real program still lists every expense, and names no record file it skipped.
    void expectListed(qsizetype expenses)
    {
        const CliOutcome list = runner.run({ QStringLiteral("list"), QStringLiteral("--filter"), QStringLiteral("all") });
        EXPECT_EQ(list.status, 0) << list.err.toStdString();
        EXPECT_TRUE(list.err.isEmpty()) << list.err.toStdString();
        EXPECT_EQ(LoadStoredExpenses(dataFolder()).size(), expenses);
    }

    void killAdds(const char* operation, const QString& receiptPath)
    {
        const QByteArray receipt = receiptPath.isEmpty() ? QByteArray() : test::ReadFileBytes(receiptPath);
        const auto vendor = [](int run) { return QStringLiteral("Kill %1").arg(run, 3, 10, QLatin1Char('0')); };
        const auto amount = [](int run) { return QStringLiteral("%1.%2").arg(run).arg(run % 100, 2, 10, QLatin1Char('0')); };
        QStringList added;
        runner.killLoop(
            operation, test::KillCount(),
            [&](int run) {
                QStringList arguments { QStringLiteral("add"), QStringLiteral("--vendor"), vendor(run),
                    QStringLiteral("--amount"), amount(run) };
                if (!receiptPath.isEmpty())
                    arguments << QStringLiteral("--receipt") << receiptPath;
                return arguments;
            },
            [&](int run, const CliOutcome& outcome) {
                for (const StoredExpense& expense : LoadStoredExpenses(dataFolder())) {
                    const QString name = RecordText(expense.record.vendor);
                    EXPECT_NE(name.toStdString(), QString::fromUtf16(kNewRecordVendor).toStdString())
                        << "a phantom after run " << run;
                    const int number = name.mid(5).toInt();
                    EXPECT_TRUE(name.startsWith(QStringLiteral("Kill ")) && name == vendor(number))
                        << "after run " << run << ": " << name.toStdString();
                    EXPECT_EQ(QStringLiteral("%1.%2")
                                  .arg(expense.record.amountWhole)
                                  .arg(expense.record.amountHundredths, 2, 10, QLatin1Char('0')),
                        amount(number))
                        << "the amount of " << name.toStdString();
                    EXPECT_EQ(expense.receipt, receipt) << name.toStdString() << " without its whole receipt";
                    if (!added.contains(expense.fileName))
                        added.append(expense.fileName);
                }
                checkLeftBehind(run, outcome);
            });
        expectListed(added.size());
    }

    test::CliRunner runner;
};

TEST_F(KillLoopTest, AddWithoutReceipt)
{
    killAdds("add", {});
}

TEST_F(KillLoopTest, AddWithReceipt)
{
    const QString picture = root() + QStringLiteral("/receipt.jpg");
    test::WriteFileBytes(picture, test::NoiseJpeg(1200, 900, 7));
    killAdds("add --receipt", picture);
}

TEST_F(KillLoopTest, Restore)
{
    const QMap<QString, QByteArray> files = storeExpenses();
    const QString archive = root() + QStringLiteral("/expenses.fdx");
    ASSERT_EQ(runner.run({ QStringLiteral("backup"), archive }).status, 0);
    runner.killLoop(
        "restore", test::KillCount(),
        [&](int) {
            // Into an empty data folder, so that each file found was restored by this run.
            for (const QString& name : QDir(dataFolder()).entryList({ QStringLiteral("*.xp2") }, QDir::Files))
                EXPECT_TRUE(QFile::remove(dataFolder() + QLatin1Char('/') + name));
            return QStringList { QStringLiteral("restore"), archive, QStringLiteral("--overwrite") };
        },
        [&](int run, const CliOutcome& outcome) {
            for (const StoredExpense& expense : LoadStoredExpenses(dataFolder())) {
                ASSERT_TRUE(files.contains(expense.fileName)) << expense.fileName.toStdString();
                EXPECT_EQ(test::ReadFileBytes(dataFolder() + QLatin1Char('/') + expense.fileName), files[expense.fileName])
                    << expense.fileName.toStdString() << " restored in part after run " << run;
            }
            checkLeftBehind(run, outcome);
        });
    ASSERT_EQ(runner.run({ QStringLiteral("restore"), archive, QStringLiteral("--overwrite") }).status, 0);
    expectListed(files.size());
}

TEST_F(KillLoopTest, Settings)
{
    const QString store = configHome() + QStringLiteral("/fendrix-expense");
    QString stored = QStringLiteral("My Company Name");
    const auto name = [](int run) { return QStringLiteral("Company %1").arg(run); };
    runner.killLoop(
        "settings set", test::KillCount(),
        [&](int run) {
            return QStringList { QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("CompanyName"), name(run) };
        },
        [&](int run, const CliOutcome& outcome) {
            checkLeftBehind(run, outcome, { store });
            const CliOutcome get
                = runner.run({ QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("CompanyName") });
            EXPECT_EQ(get.status, 0) << "after run " << run << ": " << get.err.toStdString();
            const QString value = get.out.chopped(1);
            EXPECT_TRUE(value == stored || value == name(run)) << "after run " << run << ": " << value.toStdString();
            EXPECT_TRUE(outcome.killed || value == name(run)) << "run " << run << " ended, its value is stored";
            stored = value;
            EXPECT_TRUE(QDir(store).entryList({ QStringLiteral("*.damaged-*") }, QDir::Files).isEmpty())
                << "the settings were found damaged after run " << run;
        });
}

// A report killed while it is written leaves the report that stood at its path, or none:
// never one cut short.
class KilledReportTest : public KillLoopTest {
protected:
    void killReport(const char* command, const QString& fileName, const std::function<bool(const QString&)>& valid)
    {
        const QMap<QString, QByteArray> files = storeExpenses();
        const QString output = outputFolder() + QLatin1Char('/') + fileName;
        runner.killLoop(
            command, test::KillCount(),
            [&](int run) {
                // Every other run starts with no report there.
                if (run % 2 == 0)
                    QFile::remove(output);
                return QStringList { QLatin1String(command), output };
            },
            [&](int run, const CliOutcome& outcome) {
                EXPECT_TRUE(!QFile::exists(output) || valid(output)) << command << " cut short after run " << run;
                checkLeftBehind(run, outcome, { outputFolder() });
            });
        expectListed(files.size());
    }
};

TEST_F(KilledReportTest, Backup)
{
    // Backups carry no CRC: the whole archive is the one whose directory lists every expense.
    killReport("backup", QStringLiteral("expenses.fdx"), [](const QString& path) {
        QByteArray names;
        return test::RunChecker(QStringLiteral("zipinfo"), { QStringLiteral("-1"), path }, &names) == 0
            && names.count('\n') == 10;
    });
}

TEST_F(KilledReportTest, Pdf)
{
    ASSERT_EQ(
        runner.run({ QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("PDFDetailPages"), QStringLiteral("1") })
            .status,
        0);
    killReport("pdf", QStringLiteral("Expenses.PDF"), [](const QString& path) {
        return test::RunChecker(QStringLiteral("qpdf"), { QStringLiteral("--check"), path }) == 0;
    });
}

TEST_F(KilledReportTest, Xlsx)
{
    killReport("xlsx", QStringLiteral("ExpenseData.XLSX"), [](const QString& path) {
        return test::RunChecker(QStringLiteral("unzip"), { QStringLiteral("-tqq"), path }) == 0;
    });
}

} // namespace
} // namespace fdx
