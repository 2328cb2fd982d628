/*
 * Feeds whole vCard files to ReadVCards and compares the contacts it returns, in file order, with
 * the expected ones. The cases cover versions 2.1, 3.0 and 4.0 with their encodings, line folding,
 * choice of address and broken input. The comparison and print functions for VCardContact let
 * gtest compare whole vectors and show where they differ.
 */
#include "mail/VCardReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace fdx {

// What gtest prints when a contact differs.
void PrintTo(const VCardContact& contact, std::ostream* out)
{
    *out << "{" << contact.firstName.toStdString() << " | " << contact.lastName.toStdString() << " | "
         << contact.email.toStdString() << "}";
}

// Stands outside the unnamed namespace because the comparison in std::vector finds it through the
// namespace of its arguments.
bool operator==(const VCardContact& a, const VCardContact& b)
{
    return a.firstName == b.firstName && a.lastName == b.lastName && a.email == b.email;
}

namespace {

struct Case {
    const char* what;
    QByteArray file;
    std::vector<VCardContact> expected;
};

// A part the card lacks is given as "", as for a card with FN but no N, whose names stay empty.
VCardContact Contact(const char* first, const char* last, const char* email)
{
    return { QString::fromUtf8(first), QString::fromUtf8(last), QString::fromUtf8(email) };
}

// Bytes are decoded by the charset of their line: =92 is a curly apostrophe in Windows-1252, =E1
// an accented a in Latin-1. Folding differs by version: in 2.1 the blank that starts the next line
// belongs to the text, while in 3.0 one blank or tab is removed, so "Anna" followed by two blanks
// and "Maria" keeps one of them.
TEST(VCardReaderTest, ReadsNamesAndAddressesOfEveryVersion)
{
    // A preferred address beats a plain one before it, and in the 4.0 case PREF=1 also beats the
    // later TYPE with pref. Among the broken cards six are begun and three are expected: one is
    // cut short by the next BEGIN, one has a line without a colon and one never ends. The stray
    // END between them does no harm to the card that follows.
    const Case cases[] = {
        { "2.1 quoted-printable UTF-8",
            "BEGIN:VCARD\r\nVERSION:2.1\r\n"
            "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"
            "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BCller\r\n"
            "EMAIL;INTERNET:juergen@example.org\r\nEND:VCARD\r\n",
            { Contact("Jürgen", "Müller", "juergen@example.org") } },
        { "2.1 quoted-printable soft line break in Latin-1",
            "BEGIN:VCARD\r\nVERSION:2.1\r\n"
            "N;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Gonz=E1lez;Mar=\r\n=EDa;;;\r\n"
            "END:VCARD\r\n",
            { Contact("María", "González", "") } },
        { "2.1 bare QUOTED-PRINTABLE in Windows-1252",
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=WINDOWS-1252;QUOTED-PRINTABLE:O=92Brien;Se=E1n\r\nEND:VCARD\r\n",
            { Contact("Seán", "O’Brien", "") } },
        { "2.1 folding keeps the blank it folded before", "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Berg;Anna\r\n Maria\r\nEND:VCARD\r\n",
            { Contact("Anna Maria", "Berg", "") } },
        { "3.0 folded lines lose the blank folding put in",
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Maria van der Berg\r\nN:van der Berg;Anna\r\n  Maria;;;\r\n"
            "EMAIL;TYPE=INTERNET:anna.van\r\n\tderberg@example.nl\r\nEND:VCARD\r\n",
            { Contact("Anna Maria", "van der Berg", "anna.vanderberg@example.nl") } },
        { "4.0 escapes, groups and the preferred address",
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Smith\r\nN:Smith\\, Jr.;Ann;;;\r\n"
            "EMAIL;TYPE=work:ann@work.example\r\nitem1.EMAIL;PREF=1:ann@home.example\r\nEMAIL;TYPE=\"home,pref\":x@y\r\n"
            "END:VCARD\r\n",
            { Contact("Ann", "Smith, Jr.", "ann@home.example") } },
        { "3.0 TYPE=pref after a plain address",
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Bo\r\nEMAIL:bo@old.example\r\nEMAIL;TYPE=INTERNET,PREF:bo@new.example\r\n"
            "END:VCARD\r\n",
            { Contact("Bo", "Lee", "bo@new.example") } },
        { "a card with no name", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Front desk\r\nEMAIL:desk@example.com\r\nEND:VCARD\r\n",
            { Contact("", "", "desk@example.com") } },
        { "several cards in one file, LF line ends, lower case and a byte-order mark",
            "\xEF\xBB\xBF"
            "begin:vcard\nversion:3.0\nn:One;Ada\nend:vcard\n"
            "BEGIN:VCARD\nVERSION:3.0\nN:Two;Ben\nEMAIL:ben@two.example\nEND:VCARD",
            { Contact("Ada", "One", ""), Contact("Ben", "Two", "ben@two.example") } },
        { "broken cards among good ones",
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Good;First\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Interrupted;Card\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Good;Second\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Bad;Line\r\nthis line has no colon\r\nEND:VCARD\r\n"
            "END:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Good;Third\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Never;Ends\r\n",
            { Contact("First", "Good", ""), Contact("Second", "Good", ""), Contact("Third", "Good", "") } },
        { "nothing but text", "hello\r\nworld\r\n", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // There is no error code to check: text without a card simply gives an empty vector.
        EXPECT_EQ(ReadVCards(c.file), c.expected);
    }
}

} // namespace
} // namespace fdx
