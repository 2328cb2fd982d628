/*
 * Mails a report through msmtp or the desktop's mail program. SendReportMail checks the path,
 * account and recipients first, then gives the runner one closure that does the slow work. For
 * msmtp that closure reads the accounts, builds the message and submits it, in that order, and
 * stops at the first failure. The error prompt comes after the runner has returned, on the
 * caller's own thread.
 */
#include "mail/SendReportMail.h"

#include "mail/MailMessage.h"
#include "mail/MailRecipients.h"
#include "mail/MailTexts.h"
#include "mail/MsmtpConfig.h"
#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"

#include <algorithm>

namespace fdx {
namespace {

QString TextOrEmpty(SettingId id)
{
    QString text;
    if (FAILED(ReadText(id, text)))
        return {};
    return text;
}

// The reads before the submission fail with the system's error; its text names the cause.
// (qt_error_string, unlike strerror, may be called on any thread.)
QString ReasonFor(HRESULT hr)
{
    return qt_error_string(int(hr & 0xFFFF));
}

MailOutcome SendWithMsmtp(const QString& account, MailContent content)
{
    std::vector<MsmtpAccount> accounts;
    QString configPath;
    HRESULT hr = ReadMsmtpAccounts(accounts, configPath);
    if (FAILED(hr))
        return { hr, QStringLiteral("%1: %2").arg(configPath, ReasonFor(hr)) };
    const auto found = std::find_if(accounts.begin(), accounts.end(), [&](const MsmtpAccount& a) { return a.name == account; });
    // An account that the file does not list leaves the sender empty, and its name still goes to
    // msmtp, whose exit status then decides.
    if (found != accounts.end())
        content.from = found->from;
    QByteArray message;
    hr = BuildMailMessage(content, message);
    if (FAILED(hr))
        return { hr, QStringLiteral("%1: %2").arg(content.attachmentPath, ReasonFor(hr)) };
    return SubmitWithMsmtp(configPath, account, message);
}

} // namespace

MailSettings ReadMailSettings()
{
    return { TextOrEmpty(SettingId::EmailAccount), TextOrEmpty(SettingId::EmailDestAddress), TextOrEmpty(SettingId::EmailSubject),
        TextOrEmpty(SettingId::EmailBody) };
}

MailOutcome RunInPlace(const std::function<MailOutcome()>& send)
{
    return send();
}

HRESULT SendReportMail(const QString& path, const MailSettings& settings, const MailRunner& run)
{
    if (path.isEmpty() || settings.account.isEmpty())
        return E_FAIL;
    MailContent content { {}, {}, settings.subject, settings.body, path };
    if (!ParseRecipients(settings.recipients, content.to))
        return E_FAIL;
    const QString account = settings.account;
    // Captures copies, so the closure shares neither the settings nor the local content with the
    // calling thread when the runner uses another one.
    const MailOutcome outcome = run([account, content]() {
        if (account == QString::fromUtf16(kDesktopMailAccount))
            return HandToDesktopMail(content);
        return SendWithMsmtp(account, content);
    });
    if (SUCCEEDED(outcome.result))
        return outcome.result;
    CurrentPrompt().showMessage(QString::fromUtf16(kFailedToSendEmailText), QString::fromUtf16(kMailErrorTitle),
        PromptIcon::Error, { outcome.reason, {} });
    // The specific code ends here: the user has seen its reason, and callers get E_FAIL for a
    // failed send of either kind.
    return E_FAIL;
}

HRESULT SendReportMail(const QString& path)
{
    return SendReportMail(path, ReadMailSettings(), RunInPlace);
}

} // namespace fdx
