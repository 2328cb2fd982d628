/*
 * Covers the way from an msmtp configuration to the list of accounts a user can pick. The first
 * test gives text straight to ParseMsmtpConfig; the others put files into a temporary home and
 * call ListMailAccounts, which also offers a desktop mail program found on PATH. Those tests hold
 * a ProgramFolder while they list, so programs installed on the machine cannot change the result.
 */
#include "mail/MsmtpConfig.h"
#include "mail/MailAccounts.h"

#include "mail/tests/ProgramFolder.h"
#include "mail/tests/SmtpSink.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace fdx {
namespace {

// Twelve is two more than ListMailAccounts offers. The parser is expected to return them all, so
// the limit belongs to the list and not to the parser.
QByteArray TwelveAccounts()
{
    QByteArray text = "defaults\nauth on\n";
    for (int i = 1; i <= 12; ++i)
        text += "\naccount a" + QByteArray::number(i) + "\nhost smtp" + QByteArray::number(i) + ".example.org\n";
    return text;
}

TEST(MsmtpConfig, ReadsTheAccountsInFileOrderWithTheirSenders)
{
    struct Case {
        const char* what;
        QByteArray text;
        QStringList names;
        QStringList senders;
    };
    const Case cases[] = {
        { "empty", "", {}, {} },
        { "comments and blank lines", "# account hidden\n  # account indented\n\naccount work\nfrom w@example.org\n", { "work" },
            { "w@example.org" } },
        { "the default account named after another", "account work\nfrom w@example.org\naccount default : work\n",
            { "work", "default" }, { "w@example.org", "w@example.org" } },
        { "an account of its own overrides what it inherits",
            "account work\nfrom w@example.org\naccount home : work\nfrom h@example.org\n", { "work", "home" },
            { "w@example.org", "h@example.org" } },
        { "defaults pass their sender to the accounts after them", "account early\ndefaults\nfrom d@example.org\naccount late\n",
            { "early", "late" }, { "", "d@example.org" } },
        { "tabs, quotes and a CRLF file", "account\twork\r\nfrom \"w@example.org\"\r\n", { "work" }, { "w@example.org" } },
        { "a name given twice is listed once", "account a\nfrom 1@example.org\naccount a\nfrom 2@example.org\n", { "a" },
            { "1@example.org" } },
        { "a password with a hash is no comment", "account a\npassword se#cret\nfrom a@example.org\n", { "a" },
            { "a@example.org" } },
        { "twelve accounts", TwelveAccounts(), { "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12" },
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList names;
        QStringList senders;
        for (const MsmtpAccount& account : ParseMsmtpConfig(c.text)) {
            names.append(account.name);
            senders.append(account.from);
        }
        EXPECT_EQ(names, c.names);
        // An empty list of senders means they are not compared, as with the twelve accounts.
        if (!c.senders.isEmpty()) {
            EXPECT_EQ(senders, c.senders);
        }
    }
}

class MailAccountList : public test::TempEnvironment {
protected:
    QString xdgConfig() const { return configHome() + QStringLiteral("/msmtp/config"); }
    QString classicConfig() const { return root() + QStringLiteral("/.msmtprc"); }

    static QStringList listed()
    {
        // EXPECT is used below because ASSERT cannot stand in a function that returns a value. The
        // seeded entry shows that the list is replaced, not extended.
        QStringList accounts { QStringLiteral("left over") };
        EXPECT_EQ(ListMailAccounts(accounts), S_OK);
        return accounts;
    }
};

TEST_F(MailAccountList, OffersAtMostTenMsmtpAccountsThenTheDesktopProgramWhenThereIsOne)
{
    test::WriteMsmtpConfig(xdgConfig(), TwelveAccounts());
    const QStringList ten { "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10" };
    {
        // The inner block puts PATH back before the next folder saves and replaces it. With no
        // program to be found, the accounts stand alone.
        test::ProgramFolder programs(test::ProgramFolder::Path::Only);
        EXPECT_EQ(listed(), ten);
    }
    test::ProgramFolder programs(test::ProgramFolder::Path::Only);
    programs.addRecorder(QStringLiteral("xdg-email"));
    // The desktop program comes as an eleventh entry, outside the limit of ten.
    EXPECT_EQ(listed(), ten + QStringList { "Desktop mail program" });
}

TEST_F(MailAccountList, TakesTheXdgFileBeforeTheClassicOneAndFindsNothingWithoutEither)
{
    test::ProgramFolder programs(test::ProgramFolder::Path::Only);
    // Having no configuration is no error: listed() expects S_OK with an empty list.
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(MsmtpConfigPath(), QString());

    test::WriteMsmtpConfig(classicConfig(), "account classic\n");
    EXPECT_EQ(listed(), QStringList { "classic" });
    EXPECT_EQ(MsmtpConfigPath(), classicConfig());

    // The classic file is still there, so this shows which of the two wins when both exist.
    test::WriteMsmtpConfig(xdgConfig(), "account xdg\n");
    EXPECT_EQ(listed(), QStringList { "xdg" });
    EXPECT_EQ(MsmtpConfigPath(), xdgConfig());
}

TEST_F(MailAccountList, AFileThatCannotBeReadIsAFailureNotAnEmptyList)
{
    test::ProgramFolder programs(test::ProgramFolder::Path::Only);
    // The desktop program could be offered, yet the list must stay empty, so a failed read is not
    // hidden behind a shorter list.
    programs.addRecorder(QStringLiteral("xdg-email"));
    // A folder where the file should be cannot be read, even by the superuser.
    ASSERT_TRUE(QDir().mkpath(xdgConfig()));
    QStringList accounts { QStringLiteral("left over") };
    EXPECT_TRUE(FAILED(ListMailAccounts(accounts)));
    EXPECT_EQ(accounts, QStringList());
}

} // namespace
} // namespace fdx
