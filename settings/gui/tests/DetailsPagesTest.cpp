/*
 * Drives the company and personal pages of the settings sheet with simulated typing and then reads
 * the settings store to see what was kept. A test opens the sheet at a page's position, looks at
 * or changes the edits found by object name, and calls close() before it compares stored values.
 * The store is read both through Text(), which applies defaults, and through the raw key where a
 * default would hide the difference.
 */
#include "settings/gui/tests/MainSheetTest.h"

#include "platform/ProgramFolders.h"
#include "settings/SettingsStore.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace fdx {
namespace {

using DetailsPagesTest = test::MainSheetTest;

TEST_F(DetailsPagesTest, AFreshCompanyPageShowsTheDefaults)
{
    open(kCompanyPosition);
    EXPECT_EQ(find<QLineEdit>("companyNameEdit")->text(), QStringLiteral("My Company Name"));
    EXPECT_EQ(find<QPlainTextEdit>("addressEdit")->toPlainText(), QStringLiteral("123 Main Street\nChicago, IL  60611"));
    QLineEdit* logo = find<QLineEdit>("logoEdit");
    EXPECT_EQ(logo->text(), DocumentsFolder() + QStringLiteral("/MyLogo.JPG"));
    // Both spellings of the folder function have to lead to the same path.
    EXPECT_EQ(logo->text(), documentsFolder() + QStringLiteral("/MyLogo.JPG"));
    EXPECT_TRUE(logo->isVisible());
}

TEST_F(DetailsPagesTest, TheCompanyPageStoresWhatTheUserLeftInIt)
{
    open(kCompanyPosition);
    find<QLineEdit>("companyNameEdit")->clear();
    QPlainTextEdit* address = find<QPlainTextEdit>("addressEdit");
    address->clear();
    // The break between the lines is made with the Return key, so the address goes in as a user
    // would enter it. The page holds it as \n and the store as \r\n.
    QTest::keyClicks(address, QStringLiteral("1 High Street"));
    QTest::keyClick(address, Qt::Key_Return);
    QTest::keyClicks(address, QStringLiteral("Leeds"));
    // Deliberately longer than what is kept: of the 250 characters typed, 199 are read back below.
    retype(find<QLineEdit>("logoEdit"), QString(250, u'x'));
    close();

    RegKey key;
    ASSERT_TRUE(SUCCEEDED(OpenSettingsKey(key)));
    std::uint32_t size = 0;
    // Without a data buffer the query yields just the size in bytes. Two bytes are a single UTF-16
    // terminator, so the value exists and is empty. Text() alone could not show this, because it
    // answers with the default name both for an empty value and for one that was never written.
    ASSERT_EQ(key.queryValue(u"CompanyName", nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 2u) << "a cleared name is stored empty";
    EXPECT_EQ(Text(SettingId::CompanyName), QStringLiteral("My Company Name")) << "and reads back as the default";
    EXPECT_EQ(Text(SettingId::CompanyAddress), QStringLiteral("1 High Street\r\nLeeds"));
    EXPECT_EQ(Text(SettingId::LogoFilename), QString(199, u'x'));
}

TEST_F(DetailsPagesTest, TheDefaultAddressKeepsItsLineBreakThroughThePage)
{
    open(kCompanyPosition);
    close();
    // Nothing was typed, yet the \n of the edit has to come back as \r\n rather than be lost or
    // doubled.
    EXPECT_EQ(Text(SettingId::CompanyAddress), QStringLiteral("123 Main Street\r\nChicago, IL  60611"));
}

TEST_F(DetailsPagesTest, EachPersonalEditShowsAndStoresItsOwnSetting)
{
    struct Case {
        const char* edit;
        SettingId setting;
        const char* freshText;
    };
    const Case cases[] = {
        { "nameEdit", SettingId::Name, "(no name configured)" },
        { "emailEdit", SettingId::Email, "(no email address configured)" },
        { "employeeIdEdit", SettingId::EmployeeID, "N/A" },
        { "phoneEdit", SettingId::Phone, "(111) 111-1111" },
    };
    open(kPersonalPosition);
    for (const Case& c : cases) {
        QLineEdit* edit = find<QLineEdit>(c.edit);
        EXPECT_EQ(edit->text(), QLatin1String(c.freshText)) << c.edit;
        // The new text contains the edit's own name, such as "new phoneEdit", so two edits wired
        // to each other's settings would fail the comparison after closing.
        retype(edit, QStringLiteral("new ") + QLatin1String(c.edit));
    }
    close();
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.setting), QStringLiteral("new ") + QLatin1String(c.edit)) << c.edit;
}

} // namespace
} // namespace fdx
