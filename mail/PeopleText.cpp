#include "mail/PeopleText.h"

namespace fdx {
namespace {

const QString kSeparator = QStringLiteral("; ");

} // namespace

QString JoinPeople(const QStringList& names, qsizetype limit)
{
    QString text;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        if (!text.isEmpty()) {
            if (text.size() + kSeparator.size() >= limit)
                break;
            text += kSeparator;
        }
        text += name.left(limit - text.size());
        // A cut between the halves of a surrogate pair would leave half a character.
        if (text.size() == limit && text.back().isHighSurrogate())
            text.chop(1);
        if (text.size() >= limit)
            break;
    }
    return text;
}

} // namespace fdx
