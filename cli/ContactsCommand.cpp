/*
 * Finds the one given word in a table of readers, runs the matching one and prints its texts one
 * per line. If the reading fails, the same table row supplies the folder to name in the error.
 */
#include "cli/Commands.h"

#include "mail/ContactReaders.h"
#include "mail/PeopleFolders.h"

#include <cstdio>

namespace fdx::cli {

namespace {

const QString kCommand = QStringLiteral("contacts");

struct Reader {
    const char* name;
    HRESULT (*list)(QStringList&);
    HRESULT (*folder)(QString&);
};

// A new row here is enough to make its word work, but the question in the usage error below spells
// the words out separately.
constexpr Reader kReaders[] = {
    { "names", ListContactNames, ContactsFolderPath },
    { "addresses", ListContactAddresses, ContactsFolderPath },
    { "meetings", ListMeetingAttendees, CalendarFolderPath },
};

} // namespace

int RunContacts(const QStringList& words)
{
    if (words.isEmpty())
        return UsageError(kCommand, QStringLiteral("names, addresses or meetings?"));
    if (words.size() != 1)
        return UsageError(kCommand, QStringLiteral("wrong number of arguments"));
    for (const Reader& reader : kReaders) {
        if (words.first() != QLatin1String(reader.name))
            continue;
        QStringList texts;
        // The texts are collected before any is printed, so a failure here leaves standard output
        // empty.
        if (FAILED(reader.list(texts))) {
            QString folder;
            // A failed folder lookup only changes the message; the command fails either way.
            if (FAILED(reader.folder(folder)))
                folder = QStringLiteral("(unknown)");
            std::fprintf(stderr, "fendrix-cli contacts: cannot read the folder %s\n", folder.toUtf8().constData());
            return kExitFailure;
        }
        for (const QString& text : texts)
            std::printf("%s\n", text.toUtf8().constData());
        return kExitSuccess;
    }
    return UsageError(kCommand, QStringLiteral("unknown list %1").arg(words.first()));
}

} // namespace fdx::cli
