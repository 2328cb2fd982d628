/*
 * Finds the user's msmtp configuration and takes the account names and sender addresses from it.
 * ReadMsmtpAccounts locates and reads the file, then passes its bytes to ParseMsmtpConfig. That
 * goes through the lines once from the top, so an account inherits only from `defaults` and
 * accounts that stand above it. Commands other than `defaults`, `account` and `from` are skipped.
 */
#include "mail/MsmtpConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>

namespace fdx {
namespace {

// A value may be written in double quotes, as msmtp allows for values with blanks.
QString Unquoted(const QByteArray& value)
{
    QByteArray text = value.trimmed();
    // A lone quote both starts and ends the text; the length check keeps it as it stands.
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        text = text.mid(1, text.size() - 2);
    return QString::fromUtf8(text);
}

struct Line {
    QByteArray command;
    QByteArray argument;
};

// Cuts at the first blank or tab, so a command without an argument gets an empty one. Trimming
// also drops the "\r" of a file with CRLF line ends.
Line SplitLine(const QByteArray& raw)
{
    const QByteArray line = raw.trimmed();
    qsizetype end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
        ++end;
    return { line.left(end), line.mid(end).trimmed() };
}

std::vector<MsmtpAccount>::iterator Find(std::vector<MsmtpAccount>& accounts, const QString& name)
{
    return std::find_if(accounts.begin(), accounts.end(), [&](const MsmtpAccount& a) { return a.name == name; });
}

} // namespace

std::vector<MsmtpAccount> ParseMsmtpConfig(const QByteArray& text)
{
    std::vector<MsmtpAccount> accounts;
    QString defaultFrom;
    // What a `from` line sets: the defaults, an account, or nothing (a repeated account name).
    QString* from = &defaultFrom;
    for (const QByteArray& raw : text.split('\n')) {
        const Line line = SplitLine(raw);
        // Only whole lines are comments: a value such as a password may hold a "#".
        if (line.command.isEmpty() || line.command.startsWith('#'))
            continue;
        if (line.command == "defaults") {
            from = &defaultFrom;
        } else if (line.command == "account") {
            const qsizetype colon = line.argument.indexOf(':');
            const QString name = QString::fromUtf8((colon < 0 ? line.argument : line.argument.left(colon)).trimmed());
            // The first account of a name wins. Clearing the target keeps the `from` lines of the
            // repeated one from overwriting whichever account came before it.
            if (name.isEmpty() || Find(accounts, name) != accounts.end()) {
                from = nullptr;
                continue;
            }
            // Starts from the default sender known at this point; a `defaults` section further
            // down does not change it.
            MsmtpAccount account { name, defaultFrom };
            if (colon >= 0) {
                // For "account work : home, office" the sender of office replaces that of home
                // when both have one. A base that is unknown or has no sender changes nothing.
                for (const QByteArray& base : line.argument.mid(colon + 1).split(',')) {
                    const auto found = Find(accounts, QString::fromUtf8(base.trimmed()));
                    if (found != accounts.end() && !found->from.isEmpty())
                        account.from = found->from;
                }
            }
            accounts.push_back(account);
            // Points into the vector, whose growth may move its elements. Taking the address anew
            // after each push_back keeps the pointer valid for the `from` lines that follow.
            from = &accounts.back().from;
        } else if (line.command == "from" && from != nullptr) {
            *from = Unquoted(line.argument);
        }
    }
    return accounts;
}

QString MsmtpConfigPath()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    const QString xdg = configHome + QStringLiteral("/msmtp/config");
    if (QFileInfo::exists(xdg))
        return xdg;
    const QString classic = QDir::homePath() + QStringLiteral("/.msmtprc");
    return QFileInfo::exists(classic) ? classic : QString();
}

HRESULT ReadMsmtpAccounts(std::vector<MsmtpAccount>& accounts, QString& path)
{
    accounts.clear();
    // Set before the file is opened, so that a caller can name the file when reading it fails.
    path = MsmtpConfigPath();
    if (path.isEmpty())
        return S_OK;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // QFile keeps no errno; a file that exists but cannot be opened is refused access.
        return HResultFromErrno(file.error() == QFileDevice::PermissionsError ? EACCES : EIO);
    }
    accounts = ParseMsmtpConfig(file.readAll());
    return S_OK;
}

} // namespace fdx
