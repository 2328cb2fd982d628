/*
 * Holds the help text of the commands and prints it, either whole or for one command. PrintUsage
 * serves both a request for help, on standard output, and a mistake, on standard error. UsageError
 * builds on it: it prints the reason, then the usage of the command concerned, and returns the
 * exit code for the caller to pass on.
 */
#include "cli/Commands.h"

#include <cstdio>

namespace fdx::cli {

namespace {

struct Usage {
    // Compared exactly, case included, with the name PrintUsage is given.
    const char* command;
    // Printed as data and not as a format, so a percent sign in a text needs no doubling.
    const char* text;
};

// The full help follows this order. A command in the table of main.cpp needs an entry with the
// same name here, or its --help prints nothing. Texts end with their own line break. They also
// repeat option names, setting names and limits that other code enforces, such as the 10
// characters of an amount, so a change there has to be made here too.
constexpr Usage kUsages[] = {
    { "list",
        "fendrix-cli list [--filter today|7days|30days|month|year|all] [--sort date|amount|merchant]\n"
        "                 [--ascending|--descending]\n"
        "  Prints the listed expenses (date, amount, vendor, the two fields, description; tab-separated)\n"
        "  and the total. Without options the stored filter and sort apply.\n" },
    { "add",
        "fendrix-cli add --vendor V --amount A [--date YYYY-MM-DD] [--field1 T] [--field2 T]\n"
        "                [--description T] [--currency CODE] [--receipt FILE.jpg]\n"
        "  Records a new expense and prints its id. The amount holds digits and \".\" (at most 10\n"
        "  characters). An amount in another currency is converted with the stored rate; the\n"
        "  conversion is asked on a terminal and accepted otherwise. The receipt (JPEG or PNG) is\n"
        "  stored upright, without its metadata, as the editor stores one.\n" },
    { "pdf",
        "fendrix-cli pdf [PATH]\n"
        "  Writes the PDF statement of the list (stored filter and sort) to PATH or PDFOutputFilename.\n" },
    { "xlsx",
        "fendrix-cli xlsx [PATH]\n"
        "  Writes the spreadsheet workbook of the list to PATH or XLSXExportDataPathAndFilename.\n" },
    { "chart",
        "fendrix-cli chart field1|field2|date [PATH]\n"
        "  Writes a chart workbook (per value of a field, or per month) to PATH or\n"
        "  XLSXExportChartPathAndFilename.\n" },
    { "mail",
        "fendrix-cli mail pdf|xlsx [--to ADDRESS]\n"
        "  Writes the PDF statement or the spreadsheet workbook to its configured path and mails it\n"
        "  with the mail settings (EmailAccount, EmailDestAddress, EmailSubject, EmailBody); --to\n"
        "  names other recipients for this mail, commas or semicolons between them.\n" },
    { "backup",
        "fendrix-cli backup PATH\n"
        "  Saves every expense into one backup archive.\n" },
    { "restore",
        "fendrix-cli restore PATH [--overwrite|--no-overwrite]\n"
        "  Restores the expenses of a backup archive. Whether expenses that exist already are\n"
        "  overwritten is asked on a terminal, and answered No otherwise, unless a flag says.\n" },
    { "settings",
        "fendrix-cli settings get NAME\n"
        "fendrix-cli settings set NAME VALUE\n"
        "fendrix-cli settings names\n"
        "  Reads (with its default) or writes one setting by its name; numbers in decimal, blocks\n"
        "  as hexadecimal bytes. \"names\" lists every setting's name.\n" },
    { "rate",
        "fendrix-cli rate set FROM TO RATE\n"
        "fendrix-cli rate get FROM TO\n"
        "  Stores or shows how many units of TO one unit of FROM is worth.\n" },
    { "contacts",
        "fendrix-cli contacts names|addresses|meetings\n"
        "  Prints one per line what the program reads from the vCard files of ContactsFolder\n"
        "  (\"first last\" per card, a blank for a card without a name; one mail address per card)\n"
        "  or from the iCalendar files of CalendarFolder (the attendees of each meeting, newest\n"
        "  first), at most 500.\n" },
    { "recognize",
        "fendrix-cli recognize RECEIPT.jpg\n"
        "  Reads vendor, date and total from a photograph of a receipt, offline, as the recognition\n"
        "  service does, and prints the tagged result it would send, one tag a line; a field it\n"
        "  cannot read is left out.\n" },
};

} // namespace

// An empty command asks for the full help. A name that is not in the table prints nothing and is
// not an error.
void PrintUsage(const QString& command, bool toStandardError)
{
    FILE* stream = toStandardError ? stderr : stdout;
    if (command.isEmpty()) {
        std::fputs("Usage: fendrix-cli COMMAND [ARGUMENTS]\n"
                   "Works on the same expenses and settings as Fendrix Expense, without a display.\n\n",
            stream);
        // The extra line break leaves a blank line between two commands.
        for (const Usage& usage : kUsages)
            std::fprintf(stream, "%s\n", usage.text);
        std::fputs("fendrix-cli COMMAND --help shows the usage of one command.\n", stream);
        return;
    }
    for (const Usage& usage : kUsages) {
        if (command == QLatin1String(usage.command))
            std::fputs(usage.text, stream);
    }
}

// For a command line that cannot be understood, as opposed to work that failed. For "rate drop" it
// prints "fendrix-cli rate: unknown action drop", then the usage of rate.
int UsageError(const QString& command, const QString& reason)
{
    std::fprintf(stderr, "fendrix-cli %s: %s\n", qPrintable(command), qPrintable(reason));
    PrintUsage(command, true);
    return kExitUsage;
}

} // namespace fdx::cli
