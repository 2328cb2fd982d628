#pragma once

#include "platform/HResult.h"

#include <functional>

class QObject;

namespace fdx {

// Carries the service's calls over to the GUI thread, where the collection, the list and an
// open editor live, and lets the calling thread wait for each. While the gate is shut, as
// from the moment the window closes, a call fails at once and a waiting one is let go with
// E_FAIL, so a service thread never holds up the end of the program.

// Opens the gate onto the thread of `receiver`, which must outlive the open gate. While
// `mustWait` says so, a call waits on the GUI thread too, retried every kGateRetryMilliseconds.
void OpenGuiThreadGate(QObject* receiver, std::function<bool()> mustWait);
void ShutGuiThreadGate();

inline constexpr int kGateRetryMilliseconds = 50;

// Runs `work` on the GUI thread and returns its result; directly when called there.
// E_FAIL, without running it, while the gate is shut or when it shuts before `work` has ended.
[[nodiscard]] HRESULT CallOnGuiThread(std::function<HRESULT()> work);

} // namespace fdx
