// Start-up of the program over 10 000 record files: in this process, from nothing loaded to
// the main window shown and painted on the offscreen platform, through the same start the
// program runs; beside it the load alone, and the real binary from exec to a window that
// answers a second start.
#include "app/ExpenseLoading.h"
#include "app/ExpenseProgram.h"
#include "app/InstanceGuard.h"
#include "app/MainWindow.h"
#include "bench/BenchRecords.h"
#include "core/RecordFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace fdx;

// Points the environment at the home of one size, with its record files, settings and
// runtime folders, made on first use and kept for the run.
void UseHomeOf(int records)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> homes;
    auto& home = homes[records];
    const bool made = home != nullptr;
    if (!made)
        home = std::make_unique<QTemporaryDir>();
    const QString root = home->path();
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    if (!made) {
        QDir(root).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        bench::WriteListRecords(records);
    }
}

// Notes the first paint of the main window, wherever it is in the application's windows.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<MainWindow*>(watched))
            painted = true;
        return false;
    }
};

void BM_StartToFirstPaint(benchmark::State& state)
{
    UseHomeOf(static_cast<int>(state.range(0)));
    FirstPaint watcher;
    qApp->installEventFilter(&watcher);
    for (auto _ : state) {
        watcher.painted = false;
        QElapsedTimer clock;
        clock.start();
        {
            ExpenseProgram program;
            StartOutcome outcome = StartOutcome::Stopped;
            QString failure;
            if (FAILED(program.start(outcome, failure)) || outcome != StartOutcome::WindowShown) {
                state.SkipWithError("start failed");
                break;
            }
            // The paint that follows the show is delivered with the next events.
            while (!watcher.painted)
                QCoreApplication::processEvents();
            state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        }
    }
    qApp->removeEventFilter(&watcher);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadExpenses(benchmark::State& state)
{
    UseHomeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ExpenseCollection collection;
        ExpenseList list(collection);
        QString failure;
        if (FAILED(LoadExpenses(collection, list, failure)))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ProcessStartToWindow(benchmark::State& state)
{
    UseHomeOf(static_cast<int>(state.range(0)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString server = DefaultInstanceAddress().serverName;
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        program.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(FDX_EXPENSE_BINARY), {});
        // A raise answered "raised" means the window exists and the event loop runs.
        while (AskToRaise(server, 1000) != RaiseAnswer::Raised) {
            if (program.state() == QProcess::NotRunning) {
                state.SkipWithError("the program ended before it showed its window");
                return;
            }
            QThread::usleep(500);
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        program.terminate();
        program.waitForFinished();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_LoadExpenses)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstPaint)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartToWindow)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
