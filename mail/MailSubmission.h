#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QString>

namespace fdx {

struct MailContent;

// How a send ended, and on failure what says why (the submission program's own words on
// standard error, where it gave some).
struct MailOutcome {
    HRESULT result = S_OK;
    QString reason;
};

// Pipes the message to `msmtp -C CONFIG -a ACCOUNT --read-recipients`, every argument its
// own, no shell between; msmtp's exit status decides. Blocks until msmtp ends, so the
// window calls it off its own thread.
MailOutcome SubmitWithMsmtp(const QString& configPath, const QString& account, const QByteArray& message);

// Hands the recipients, subject, body and report to xdg-email, which opens the desktop's
// mail composer with the file attached; success is that it started.
MailOutcome HandToDesktopMail(const MailContent& content);

} // namespace fdx
