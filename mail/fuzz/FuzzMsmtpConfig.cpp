// Any msmtp configuration file: every account read has a name of its own, given once, that
// stands on one line of the file.
#include "mail/MsmtpConfig.h"

#include <QSet>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QSet<QString> names;
    for (const fdx::MsmtpAccount& account : fdx::ParseMsmtpConfig(text)) {
        if (account.name.isEmpty() || account.name.contains(QLatin1Char('\n')) || names.contains(account.name))
            std::abort();
        if (account.from.contains(QLatin1Char('\n')))
            std::abort();
        names.insert(account.name);
    }
    if (names.size() > text.count('\n') + 1)
        std::abort();
    return 0;
}
