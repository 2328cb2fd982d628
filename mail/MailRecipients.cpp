#include "mail/MailRecipients.h"

#include <QRegularExpression>

namespace fdx {

bool IsMailAddress(QStringView text)
{
    // The dot-atom form of RFC 5322 in ASCII, without a leading "-" (which a program would
    // take for an option) and with a domain of dot-separated labels; \z, unlike $, admits
    // no newline after it.
    static const QRegularExpression address(
        QStringLiteral("\\A[A-Za-z0-9!#$%&'*+/=?^_`{|}~][A-Za-z0-9!#$%&'*+/=?^_`{|}~-]*(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
                       "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*\\z"));
    return address.match(text).hasMatch();
}

bool ParseRecipients(QStringView text, QStringList& addresses)
{
    addresses.clear();
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& part : text.toString().split(separators)) {
        const QString address = part.trimmed();
        // "a@example.org; " is one recipient: an empty part is a trailing separator.
        if (address.isEmpty())
            continue;
        if (!IsMailAddress(address)) {
            addresses.clear();
            return false;
        }
        addresses.append(address);
    }
    return !addresses.isEmpty();
}

} // namespace fdx
