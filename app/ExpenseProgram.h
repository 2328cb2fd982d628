#pragma once

#include "app/InstanceGuard.h"
#include "app/SplashScreen.h"
#include "core/ExpenseList.h"
#include "platform/HResult.h"

#include <QObject>
#include <QString>

#include <memory>

namespace fdx {

class MainWindow;

struct StartupOptions {
    InstanceAddress instance = DefaultInstanceAddress();
    InstanceGuardTimings guard;
    SplashTimings splash;
};

enum class StartOutcome {
    // The main window is shown; the event loop runs the program from here.
    WindowShown,
    // Another instance runs and has raised its window; nothing was shown.
    HandedOver,
    // A stop was asked for while the expenses loaded; no window was made.
    Stopped
};

// One run of the program and everything it keeps until the event loop ends: the instance
// guard, the splash, the expenses and their list, the main window. Destroyed in the reverse
// order, so the window writes its settings before the lock is given up.
class ExpenseProgram : public QObject {
    Q_OBJECT
public:
    explicit ExpenseProgram(StartupOptions options = {});
    ~ExpenseProgram() override;

    // The guard first, so that a second start shows nothing; then the splash, the expenses
    // loaded on a worker thread while the splash stays painted, the main window made and
    // shown. Fails with one line in `failure` saying why.
    [[nodiscard]] HRESULT start(StartOutcome& outcome, QString& failure);

    // Closes the window the normal way and ends the event loop; asked for while the expenses
    // load, it lets start() end without making the window.
    void requestStop();

    MainWindow* window() const { return m_window.get(); }
    SplashScreen* splash() const { return m_splash.get(); }
    const ExpenseList& list() const { return m_list; }

private:
    [[nodiscard]] HRESULT loadExpenses(QString& failure);
    bool raiseWindow();

    StartupOptions m_options;
    InstanceGuard m_guard;
    std::unique_ptr<SplashScreen> m_splash;
    ExpenseCollection m_collection;
    ExpenseList m_list { m_collection };
    std::unique_ptr<MainWindow> m_window;
    bool m_stopRequested = false;
};

// What main() runs once the application object exists: the start, the event loop, the
// exit status: 0 after a normal run or a hand-over to the running instance, 1 when the
// start failed, with the reason on standard error.
int RunExpenseProgram(StartupOptions options = {});

} // namespace fdx
