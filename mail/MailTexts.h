#pragma once

#include "platform/UserPrompt.h"

#include <QString>

namespace fdx {

// What mailing a report tells the user, in the window and on the command line alike.
inline constexpr char16_t kFailedToSendEmailText[] = u"Failed to send email.";
inline constexpr char16_t kMailNotConfiguredText[]
    = u"Failed to email file.  Have you configured email settings in Menu->Settings->Email?";
inline constexpr char16_t kNoMailAccountText[] = u"Unable to find a valid email account.";
inline constexpr char16_t kMailErrorTitle[] = u"Error";

// The account that hands the report to the desktop's own mail program instead of msmtp.
inline constexpr char16_t kDesktopMailAccount[] = u"Desktop mail program";

// The hint the mail commands give when a report could not be mailed.
inline void ShowMailNotConfigured()
{
    CurrentPrompt().showMessage(
        QString::fromUtf16(kMailNotConfiguredText), QString::fromUtf16(kMailErrorTitle), PromptIcon::Error);
}

} // namespace fdx
