#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace fdx {

// One `account` of an msmtp configuration, with the sender address it mails as (empty when
// the file names none, and msmtp then picks its own).
struct MsmtpAccount {
    QString name;
    QString from;
};

// The accounts of a configuration's text, in file order, each name once. `defaults` and the
// accounts named after " : " pass their `from` on, as msmtp reads them.
std::vector<MsmtpAccount> ParseMsmtpConfig(const QByteArray& text);

// The user's configuration file: $XDG_CONFIG_HOME/msmtp/config when it exists, else
// ~/.msmtprc when that exists, else empty.
QString MsmtpConfigPath();

// The accounts of the user's configuration, and the file they came from (empty, with no
// accounts, when there is none). A file that cannot be read fails with its system error.
[[nodiscard]] HRESULT ReadMsmtpAccounts(std::vector<MsmtpAccount>& accounts, QString& path);

} // namespace fdx
