#pragma once

#include "mail/MailSubmission.h"

#include <functional>

namespace fdx {

// Runs a send on a thread of its own under the wait cursor and returns its outcome. Until it
// ends the window keeps repainting, while what the user types or clicks waits, so that no
// second command starts under the first.
MailOutcome SendOffGuiThread(const std::function<MailOutcome()>& send);

} // namespace fdx
