// Any recipient text: what is accepted is one or more plain addresses, none of which a
// program could take for an option or a header, and which read back the same.
#include "mail/MailRecipients.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2));
    QStringList addresses;
    if (!fdx::ParseRecipients(text, addresses)) {
        if (!addresses.isEmpty())
            std::abort();
        return 0;
    }
    if (addresses.isEmpty())
        std::abort();
    for (const QString& address : addresses) {
        if (!fdx::IsMailAddress(address) || address.startsWith(QLatin1Char('-')) || address.count(QLatin1Char('@')) != 1)
            std::abort();
        for (QChar c : address) {
            if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || c == QLatin1Char(',') || c == QLatin1Char(';'))
                std::abort();
        }
    }
    QStringList again;
    if (!fdx::ParseRecipients(addresses.join(QLatin1String(", ")), again) || again != addresses)
        std::abort();
    return 0;
}
