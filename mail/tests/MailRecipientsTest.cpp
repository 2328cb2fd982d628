/*
 * Checks that a line of recipients is taken as a whole or refused as a whole, and that a single
 * address is matched from its first character to its last.
 */
#include "mail/MailRecipients.h"

#include <gtest/gtest.h>

namespace fdx {
namespace {

TEST(MailRecipients, TakesAddressesSeparatedByCommasOrSemicolonsAndNothingElse)
{
    struct Case {
        const char16_t* text;
        bool accepted;
        QStringList addresses;
    };
    const Case cases[] = {
        { u"a@example.org", true, { "a@example.org" } },
        { u" a@example.org ; b.c+tag@mail.example.org,d_e@x-y.example ", true,
            { "a@example.org", "b.c+tag@mail.example.org", "d_e@x-y.example" } },
        { u"a@example.org;", true, { "a@example.org" } },
        { u"o'brien@example.ie", true, { "o'brien@example.ie" } },
        { u"", false, {} },
        { u" ; , ", false, {} },
        { u"Anna", false, {} },
        { u"a@example.org; Anna", false, {} },
        { u"Anna <a@example.org>", false, {} },
        { u"-oProxyCommand=x@example.org", false, {} },
        { u"a@example.org\nBcc: b@example.org", false, {} },
        { u"a b@example.org", false, {} },
        { u"a@@example.org", false, {} },
        { u"a@example..org", false, {} },
        { u"a@-example.org", false, {} },
        { u".a@example.org", false, {} },
        { u"a@", false, {} },
        { u"@example.org", false, {} },
        { u"$(reboot)@example.org", false, {} },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // The seeded entry must vanish both on success and on refusal.
        QStringList addresses { QStringLiteral("left over") };
        EXPECT_EQ(ParseRecipients(text, addresses), c.accepted);
        EXPECT_EQ(addresses, c.addresses);
    }
}

TEST(MailRecipients, AnAddressIsTheWholeTextWithNothingAfterIt)
{
    EXPECT_TRUE(IsMailAddress(u"a@example.org"));
    // A pattern ending in $ can also match before a final line break, which the first case would
    // reveal. Blanks are refused here too, although ParseRecipients accepts them around an
    // address.
    for (const char16_t* text : { u"a@example.org\n", u"a@example.org\r\n", u"\na@example.org", u" a@example.org" })
        EXPECT_FALSE(IsMailAddress(text)) << QString::fromUtf16(text).toStdString();
}

} // namespace
} // namespace fdx
