/*
 * Tests the sheet as a whole rather than the content of a page: its tabs and icons, the mapping
 * from start position to page, scrolling in a small window, and the currency handed over by the
 * caller. The tests open the sheet at a position and then look through tabs() and pageAt(). The
 * sheet also hosts the mail page, whose recipient box is checked for addresses taken from the
 * contacts folder.
 */
#include "settings/gui/tests/MainSheetTest.h"

#include "mail/gui/MailPage.h"
#include "settings/SettingsStore.h"
#include "settings/gui/CompanyPage.h"
#include "settings/gui/ExchangeRatePage.h"
#include "settings/gui/FieldListPage.h"
#include "settings/gui/HomeCurrencyPage.h"
#include "settings/gui/ImageSourcePage.h"
#include "settings/gui/PersonalPage.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace fdx {
namespace {

using MainSettingsSheetTest = test::MainSheetTest;

TEST_F(MainSettingsSheetTest, EachOfTheEightTabsCarriesItsOwnIconAndNoText)
{
    SettingsSheet& sheet = open(kCompanyPosition);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Fendrix Settings"));
    QTabWidget* tabs = sheet.tabs();
    ASSERT_EQ(tabs->count(), 8);
    QList<QImage> pictures;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        EXPECT_TRUE(tabs->tabText(tab).isEmpty()) << tab;
        // As the tabs have no text, the tooltip is what tells the user in words which page is
        // behind an icon.
        EXPECT_FALSE(tabs->tabToolTip(tab).isEmpty()) << tab;
        ASSERT_FALSE(tabs->tabIcon(tab).isNull()) << tab;
        // QIcon may return a smaller pixmap than requested but does not enlarge one, so a width of
        // 64 shows that the icon really has a picture of that size.
        for (int size : { 16, 64 })
            EXPECT_EQ(tabs->tabIcon(tab).pixmap(size).width(), size) << tab;
        // All icons are rendered at the same size and compared by their pixels, so two tabs that
        // show the same picture under different resource names are caught too.
        const QImage picture = tabs->tabIcon(tab).pixmap(32).toImage();
        EXPECT_FALSE(pictures.contains(picture)) << "tab " << tab << " repeats an icon";
        pictures.append(picture);
    }
}

TEST_F(MainSettingsSheetTest, EachStartPositionOpensItsOwnPage)
{
    struct Case {
        int position;
        int tab;
        std::function<bool(SettingsPage*)> isExpectedPage;
    };
    // Both list pages are of the same class, so for the last two rows the tab index is what tells
    // them apart.
    const Case cases[] = {
        { kCompanyPosition, 0, [](SettingsPage* p) { return dynamic_cast<CompanyPage*>(p) != nullptr; } },
        { kPersonalPosition, 1, [](SettingsPage* p) { return dynamic_cast<PersonalPage*>(p) != nullptr; } },
        { kHomeCurrencyPosition, 2, [](SettingsPage* p) { return dynamic_cast<HomeCurrencyPage*>(p) != nullptr; } },
        { kExchangeRatePosition, 3, [](SettingsPage* p) { return dynamic_cast<ExchangeRatePage*>(p) != nullptr; } },
        { kMailPosition, 4, [](SettingsPage* p) { return dynamic_cast<MailPage*>(p) != nullptr; } },
        { kImageSourcePosition, 5, [](SettingsPage* p) { return dynamic_cast<ImageSourcePage*>(p) != nullptr; } },
        { kField1ListPosition, 6, [](SettingsPage* p) { return dynamic_cast<FieldListPage*>(p) != nullptr; } },
        { kField2ListPosition, 7, [](SettingsPage* p) { return dynamic_cast<FieldListPage*>(p) != nullptr; } },
    };
    for (const Case& c : cases) {
        SettingsSheet& sheet = open(c.position);
        EXPECT_EQ(sheet.tabs()->currentIndex(), c.tab) << "position " << c.position;
        // The type is tested with dynamic_cast, which also yields false for a null page.
        EXPECT_TRUE(c.isExpectedPage(sheet.pageAt(c.tab))) << "position " << c.position;
    }
}

// The mail page offers the addresses of the user's contacts as recipients.
TEST_F(MainSettingsSheetTest, TheMailPageOffersTheContactsAddresses)
{
    // Set before the sheet opens, so that the mail page finds the test contacts. FDX_PEOPLE_DATA
    // has to be a string literal, because it is joined to the path at compile time.
    ASSERT_EQ(WriteText(SettingId::ContactsFolder, QStringLiteral(FDX_PEOPLE_DATA "/contacts")), S_OK);
    SettingsSheet& sheet = open(kMailPosition);
    auto* recipients = sheet.pageAt(4)->findChild<QComboBox*>(QStringLiteral("mailRecipientBox"));
    ASSERT_NE(recipients, nullptr);
    // The addresses may arrive after the page is shown, so the event loop is kept running for up
    // to five seconds until the first one appears. The second address is then expected to be there
    // without further waiting.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recipients->findText(QStringLiteral("dana@kim.example")) >= 0; }, 5000));
    EXPECT_GE(recipients->findText(QStringLiteral("emil.novak@example.org")), 0);
}

TEST_F(MainSettingsSheetTest, APageTallerThanTheWindowScrollsAndOneThatFitsDoesNot)
{
    struct Case {
        int position;
        int height;
        bool scrolls;
    };
    // At a height of 800 the listed pages fit; at 260 none of them does. The same pages appear at
    // both heights, apart from the image source page, which is tried in the low window only.
    const Case cases[] = {
        { kCompanyPosition, 800, false },
        { kCompanyPosition, 260, true },
        { kPersonalPosition, 800, false },
        { kPersonalPosition, 260, true },
        { kImageSourcePosition, 260, true },
        { kMailPosition, 800, false },
        { kMailPosition, 260, true },
    };
    for (const Case& c : cases) {
        SettingsSheet& sheet = open(c.position);
        sheet.resize(480, c.height);
        // The new size reaches the layout and the scroll bars through events, so they have to be
        // processed before the range is read.
        QCoreApplication::processEvents();
        auto* scroller = sheet.tabs()->currentWidget()->findChild<QScrollArea*>();
        ASSERT_NE(scroller, nullptr) << c.position;
        // A maximum above zero means that there is content beyond the visible part. The range is
        // used instead of the bar's visibility, which depends on the style and the scroll bar
        // policy.
        EXPECT_EQ(scroller->verticalScrollBar()->maximum() > 0, c.scrolls) << c.position << " at " << c.height;
        EXPECT_EQ(scroller->horizontalScrollBar()->isVisible(), false) << "the controls take the width they are given";
    }
}

TEST_F(MainSettingsSheetTest, OpenedFromTheEditorWithACurrencyShowsItsRatesFirst)
{
    // The currency argument decides what the page shows first, in the label and in the box alike,
    // while the home side stays at USD.
    SettingsSheet& sheet = open(kExchangeRatePosition, u"EUR");
    EXPECT_EQ(sheet.tabs()->currentIndex(), 3);
    EXPECT_EQ(find<QLabel>("foreignRowLabel")->text(), QStringLiteral("EUR"));
    EXPECT_EQ(find<QComboBox>("foreignCurrencyBox")->currentText(), QStringLiteral("EUR"));
    EXPECT_EQ(find<QLabel>("homeRowLabel")->text(), QStringLiteral("USD"));
}

} // namespace
} // namespace fdx
