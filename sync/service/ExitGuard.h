#pragma once

namespace fdx {

// The program never stops the service's thread: the process ends around it. While exit()
// destroys the static objects of the libraries, the thread must not be inside one of them
// (the settings store's cache, Qt's paths). Work that touches them runs inside an
// ExitGuardedWork; the guard, armed once such work has run (so that what it created is torn
// down after the guard has run), holds the exit until that work is done and stops the thread
// from starting more.

// Registers the guard with atexit; later calls do nothing.
void ArmExitGuard();

class ExitGuardedWork {
public:
    // When the process is already exiting the thread sleeps here for good.
    ExitGuardedWork();
    ~ExitGuardedWork();
    ExitGuardedWork(const ExitGuardedWork&) = delete;
    ExitGuardedWork& operator=(const ExitGuardedWork&) = delete;
};

} // namespace fdx
