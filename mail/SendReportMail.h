#pragma once

#include "mail/MailSubmission.h"
#include "platform/HResult.h"

#include <QString>

#include <functional>

namespace fdx {

// The four mail settings as a send uses them; a setting that cannot be read is empty.
struct MailSettings {
    QString account;
    QString recipients;
    QString subject;
    QString body;
};

MailSettings ReadMailSettings();

// Runs a send's slow part (reading the report, the submission) and returns its outcome.
// The window runs it on a thread of its own; the command line runs it in place.
using MailRunner = std::function<MailOutcome(const std::function<MailOutcome()>& send)>;

MailOutcome RunInPlace(const std::function<MailOutcome()>& send);

// Mails the report at `path` as the settings say: through msmtp from one of its accounts,
// or to the desktop's mail program. A missing path, account or recipient, or a recipient
// that is not a mail address, fails with E_FAIL before anything runs and tells the user
// nothing (the caller gives its hint). A send that fails shows "Failed to send email." with
// the reason below it and returns E_FAIL.
[[nodiscard]] HRESULT SendReportMail(const QString& path, const MailSettings& settings, const MailRunner& run);
[[nodiscard]] HRESULT SendReportMail(const QString& path);

} // namespace fdx
