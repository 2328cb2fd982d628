#pragma once

#include "platform/HResult.h"

#include <QStringList>

namespace fdx {

// At most this many of the msmtp configuration's accounts are offered.
inline constexpr qsizetype kMaxMailAccounts = 10;

// True when xdg-email, which hands a message to the desktop's mail program, is on PATH.
bool DesktopMailAvailable();

// The accounts a report can be sent from: the first kMaxMailAccounts accounts of the user's
// msmtp configuration in file order, then "Desktop mail program" when the desktop has one.
// Safe to call on any thread.
[[nodiscard]] HRESULT ListMailAccounts(QStringList& accounts);

} // namespace fdx
