/*
 * Builds the list of senders to offer from the msmtp configuration and the desktop's mail helper;
 * a failed read of the configuration leaves it empty.
 */
#include "mail/MailAccounts.h"

#include "mail/MailTexts.h"
#include "mail/MsmtpConfig.h"

#include <QStandardPaths>

namespace fdx {

bool DesktopMailAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
}

HRESULT ListMailAccounts(QStringList& accounts)
{
    accounts.clear();
    std::vector<MsmtpAccount> configured;
    QString path;
    const HRESULT hr = ReadMsmtpAccounts(configured, path);
    if (FAILED(hr))
        return hr;
    for (const MsmtpAccount& account : configured) {
        if (accounts.size() == kMaxMailAccounts)
            break;
        accounts.append(account.name);
    }
    // Added outside the cap, so 12 configured accounts can give 11 entries.
    if (DesktopMailAvailable())
        accounts.append(QString::fromUtf16(kDesktopMailAccount));
    return S_OK;
}

} // namespace fdx
