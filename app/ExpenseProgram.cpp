/*
 * Carries one run from start to exit: the guard decides whether this process goes on, a worker
 * thread fills the expense collection and list behind the splash, and the window is then made from
 * that list. The wait for the worker is a local event loop, so raise and stop requests can arrive
 * before a window exists; raiseWindow() and requestStop() test m_window for that reason. A stop
 * during loading is only noted in m_stopRequested, which start() reads once the load has
 * succeeded.
 */
#include "app/ExpenseProgram.h"

#include "app/ExpenseLoading.h"
#include "app/MainWindow.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include <cstdio>

namespace fdx {

ExpenseProgram::ExpenseProgram(StartupOptions options)
    : m_options(std::move(options))
    , m_guard(m_options.instance, m_options.guard)
{
    m_guard.setRaiseHandler([this] { return raiseWindow(); });
}

ExpenseProgram::~ExpenseProgram() = default;

HRESULT ExpenseProgram::start(StartOutcome& outcome, QString& failure)
{
    GuardOutcome guarded = GuardOutcome::FirstInstance;
    const HRESULT hr = m_guard.acquire(guarded, failure);
    if (FAILED(hr))
        return hr;
    if (guarded == GuardOutcome::HandedOver) {
        outcome = StartOutcome::HandedOver;
        return S_OK;
    }

    m_splash = std::make_unique<SplashScreen>(m_options.splash);
    m_splash->start();

    const HRESULT loaded = loadExpenses(failure);
    if (FAILED(loaded))
        return loaded;
    if (m_stopRequested) {
        outcome = StartOutcome::Stopped;
        return S_OK;
    }

    m_window = std::make_unique<MainWindow>(m_list);
    m_splash->finish();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    outcome = StartOutcome::WindowShown;
    return S_OK;
}

HRESULT ExpenseProgram::loadExpenses(QString& failure)
{
    // The worker writes both locals and this thread reads them only after wait() returns, so they
    // need no lock.
    HRESULT loaded = E_FAIL;
    QString loadFailure;
    // The GUI thread keeps running events meanwhile: the splash is painted, its timer runs
    // and a second start gets its answer.
    const std::unique_ptr<QThread> worker(QThread::create([&] { loaded = LoadExpenses(m_collection, m_list, loadFailure); }));
    QEventLoop loop;
    // Connected before the thread starts, so even a very short load cannot finish unnoticed and
    // leave the loop running.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The loop also ends when the application is told to quit; the load still has to finish.
    worker->wait();
    if (FAILED(loaded))
        failure = loadFailure;
    return loaded;
}

void ExpenseProgram::requestStop()
{
    m_stopRequested = true;
    if (!m_window)
        return;
    m_window->close();
    QCoreApplication::quit();
}

bool ExpenseProgram::raiseWindow()
{
    // During loading, false makes the guard answer "no window", and the asking process looks again
    // later.
    if (!m_window)
        return false;
    if (m_window->isMinimized())
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

int RunExpenseProgram(StartupOptions options)
{
    const char* const name = "fendrix-expense";
    TerminationSignals termination;
    const HRESULT installed = termination.install();
    if (FAILED(installed))
        std::fprintf(stderr, "%s: SIGTERM and SIGINT end the program without writing its settings (0x%08X)\n", name,
            static_cast<unsigned>(installed));

    ExpenseProgram program(std::move(options));
    // Connected before start(), whose nested loop can then deliver a termination request while the
    // expenses load.
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &program, &ExpenseProgram::requestStop);
    StartOutcome outcome = StartOutcome::WindowShown;
    QString failure;
    if (FAILED(program.start(outcome, failure))) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(failure));
        return 1;
    }
    if (outcome != StartOutcome::WindowShown)
        return 0;
    return QApplication::exec();
}

} // namespace fdx
