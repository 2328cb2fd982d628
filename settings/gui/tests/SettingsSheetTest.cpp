#include "settings/gui/SettingsSheet.h"
#include "settings/gui/SettingsPage.h"

#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace fdx {
namespace {

// Counts what the sheet does with it.
class CountingPage : public SettingsPage {
public:
    // The page keeps a reference to the log, so the log has to outlive the sheet. The tests
    // declare it before the sheet for that reason.
    explicit CountingPage(QStringList& log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    void load() override { m_log.append(QStringLiteral("load ") + m_name); }
    void save() override { m_log.append(QStringLiteral("save ") + m_name); }
    void activated() override { m_log.append(QStringLiteral("activated ") + m_name); }

private:
    QStringList& m_log;
    QString m_name;
};

class SettingsSheetTest : public test::TempEnvironment {
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    std::vector<SettingsSheet::PageEntry> entries(QStringList& log)
    {
        std::vector<SettingsSheet::PageEntry> pages;
        // The name is captured as a pointer, which stays valid because it points to a string
        // literal.
        for (const char* name : { "first", "second", "third" })
            pages.push_back({ QLatin1String(name), {}, [&log, name] { return new CountingPage(log, QLatin1String(name)); } });
        return pages;
    }
};

TEST_F(SettingsSheetTest, PagesAreMadeWhenShownAndSaveInTabOrderOnClose)
{
    QStringList log;
    SettingsSheet sheet(nullptr, entries(log), 2);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Fendrix Settings"));
    EXPECT_EQ(sheet.tabs()->currentIndex(), 2);
    EXPECT_EQ(log, (QStringList { "load third", "activated third" }));
    sheet.tabs()->setCurrentIndex(0);
    sheet.tabs()->setCurrentIndex(2);
    EXPECT_EQ(sheet.pageAt(1), nullptr) << "a page never shown is never made";
    // Drops the load and activated lines, so that what remains comes from closing. The third page
    // was made before the first, yet the first saves first.
    log.clear();
    QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("doneKey")), Qt::LeftButton);
    EXPECT_EQ(log, (QStringList { "save first", "save third" }));
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST_F(SettingsSheetTest, ClosingTheWindowSavesToo)
{
    QStringList log;
    SettingsSheet sheet(nullptr, entries(log), 7);
    EXPECT_EQ(sheet.tabs()->currentIndex(), 0) << "a start position past the pages starts at the first";
    // Rejecting the dialog saves like the done key does. The second call shows that a repeated
    // close does not save again.
    sheet.reject();
    EXPECT_EQ(log.last(), QStringLiteral("save first"));
    sheet.reject();
    EXPECT_EQ(log.count(QStringLiteral("save first")), 1) << "pages save once";
}

} // namespace
} // namespace fdx
