/*
 * Takes the first word as a command name, looks it up in a table and runs its function with the
 * remaining words. The function's result becomes the exit status. Help and version are answered
 * here before any command runs.
 */
#include "cli/Commands.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace fdx::cli;

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList&);
};

// Names are matched exactly. PrintUsage looks up the same name, so the two tables have to agree.
constexpr Command kCommands[] = {
    { "list", RunList },
    { "add", RunAdd },
    { "pdf", RunPdf },
    { "xlsx", RunXlsx },
    { "chart", RunChart },
    { "mail", RunMail },
    { "backup", RunBackup },
    { "restore", RunRestore },
    { "settings", RunSettings },
    { "rate", RunRate },
    { "contacts", RunContacts },
    { "recognize", RunRecognize },
};

} // namespace

int main(int argc, char** argv)
{
    // A core application needs no display.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fendrix-cli"));
    QStringList words = QCoreApplication::arguments().mid(1);
    if (words.isEmpty()) {
        PrintUsage({}, true);
        return kExitUsage;
    }
    const QString name = words.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        PrintUsage({}, false);
        return kExitSuccess;
    }
    if (name == QLatin1String("--version")) {
        std::printf("fendrix-cli %s\n", FDX_VERSION);
        return kExitSuccess;
    }
    for (const Command& command : kCommands) {
        if (name != QLatin1String(command.name))
            continue;
        // Looked for anywhere after the name and before the command parses its words, so "list
        // --sort --help" shows help instead of a complaint about --sort.
        if (words.contains(QStringLiteral("--help"))) {
            PrintUsage(name, false);
            return kExitSuccess;
        }
        return command.run(words);
    }
    std::fprintf(stderr, "fendrix-cli: unknown command %s\n\n", qPrintable(name));
    PrintUsage({}, true);
    return kExitUsage;
}
