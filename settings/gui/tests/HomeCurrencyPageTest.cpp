/*
 * Tests the page that shows sample amounts in the user's currency format and offers a button to
 * open the system's region settings. The tests read the labels, switch tabs to see the page
 * refresh itself, and press the button when no program can be found. That last test changes the
 * PATH of the whole process for the duration of the click.
 */
#include "settings/gui/tests/MainSheetTest.h"

#include "tests/fixtures/RecordingPrompt.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace fdx {
namespace {

using HomeCurrencyPageTest = test::MainSheetTest;

TEST_F(HomeCurrencyPageTest, ShowsTheExamplesInTheUsersCurrencyFormat)
{
    open(kHomeCurrencyPosition);
    EXPECT_EQ(find<QLabel>("homeCurrencyText")->text(),
        QStringLiteral("Your \"home currency settings\" can be configured in the control panel.  Currency examples "
                       "with your current settings:"));
    // Between them the samples cover digit grouping, a zero in the tens place of the cents, an
    // amount below one dollar and a trailing zero.
    const char* const examples[][2] = {
        { "exampleLabel1", "$1,234.12" },
        { "exampleLabel2", "$12.05" },
        { "exampleLabel3", "$0.34" },
        { "exampleLabel4", "$12,345.60" },
    };
    for (const auto& example : examples)
        EXPECT_EQ(find<QLabel>(example[0])->text(), QLatin1String(example[1])) << example[0];
}

TEST_F(HomeCurrencyPageTest, EveryActivationRefreshesTheExamplesAndFocusesTheButton)
{
    SettingsSheet& sheet = open(kHomeCurrencyPosition);
    QLabel* example = find<QLabel>("exampleLabel1");
    QPushButton* button = find<QPushButton>("openControlPanelButton");
    EXPECT_EQ(sheet.focusWidget(), button);
    sheet.tabs()->setCurrentIndex(0);
    // Emptied while another tab is in front, so the amount can come back only if activating the
    // page fills it in again.
    example->clear();
    sheet.tabs()->setCurrentIndex(2);
    EXPECT_EQ(example->text(), QStringLiteral("$1,234.12"));
    EXPECT_EQ(sheet.focusWidget(), button);
}

TEST_F(HomeCurrencyPageTest, WithoutRegionSettingsOnThePathTheUserIsTold)
{
    QTemporaryDir emptyFolder;
    const QByteArray path = qgetenv("PATH");
    // With an empty folder as the whole search path, no program can be found for the button to
    // start.
    qputenv("PATH", emptyFolder.path().toUtf8());
    test::RecordingPrompt prompt;
    open(kHomeCurrencyPosition);
    QTest::mouseClick(find<QPushButton>("openControlPanelButton"), Qt::LeftButton);
    // Restored before the first ASSERT, which leaves the test when it fails and would otherwise
    // pass the useless path on to later tests.
    qputenv("PATH", path);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to launch control panel."));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
}

} // namespace
} // namespace fdx
