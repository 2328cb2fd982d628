/*
 * Drives the spreadsheet report sheet through its widgets and checks what it shows and stores.
 * Values are written before the sheet opens, since the pages read them as they load, and are read
 * back after close(), which makes the pages that were shown save. The Paths tests also follow a
 * derived value: the charts workbook is not typed by the user but placed in the folder of the data
 * workbook.
 */
#include "settings/gui/SpreadsheetSheet.h"
#include "settings/gui/tests/ReportSheetTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace fdx::test {
namespace {

// Used as tab indexes by open(), so the order has to stay that of the tabs.
enum Page { Summary, Details, Paths };

class SpreadsheetSheetTest : public ReportSheetTest {
protected:
    // Supplies the spreadsheet sheet's maker to the base open(), which this one hides. The Summary
    // page is shown first even when another page is asked for, so closing saves its settings too.
    SettingsSheet& open(Page page = Summary) { return ReportSheetTest::open(MakeSpreadsheetSheet, page); }
};

TEST_F(SpreadsheetSheetTest, HasItsThreePagesAndStartsAtTheFirst)
{
    SettingsSheet& sheet = open();
    EXPECT_EQ(captions(), (QStringList { "Summary", "Details", "Paths" }));
    EXPECT_EQ(sheet.tabs()->currentIndex(), 0);
}

TEST_F(SpreadsheetSheetTest, SummaryHeaderShowsTheFreshSettingsAndStoresOneOrZero)
{
    open();
    // Clicks each box, closes the sheet and then reads the store, so it has to come last in the
    // test.
    expectCheckBoxesTurnOver({
        { "nameCheckBox", "Name", SettingId::XLSXSummaryShowName, true },
        { "companyNameCheckBox", "Company Name", SettingId::XLSXSummaryShowCompanyName, true },
        { "addressCheckBox", "Address", SettingId::XLSXSummaryShowAddress, true },
        { "emailAddressCheckBox", "Email Address", SettingId::XLSXSummaryShowEmailAddress, true },
        { "employeeIdCheckBox", "Employee ID", SettingId::XLSXSummaryShowEmployeeID, false },
        { "phoneCheckBox", "Phone", SettingId::XLSXSummaryShowPhone, false },
    });
}

TEST_F(SpreadsheetSheetTest, SummaryStyleShowsAndStoresTabularAndPivot)
{
    struct Case {
        std::uint32_t tabular;
        std::uint32_t pivot;
        bool tabularShown;
        int pivotShown;
        const char* clicked; // the radio button tapped, if any
        int chosen; // the pivot chosen, if any
        std::uint32_t tabularStored;
        std::uint32_t pivotStored;
    };
    // Any tabular value but 0 shows as tabular, as 7 does. A pivot of 5 lies outside the two
    // entries, so it shows the first one and is stored as 0 on closing, even though nothing was
    // touched. A null button name or a chosen index of -1 means that control is left alone.
    const Case cases[] = {
        { 1, 0, true, 0, nullptr, -1, 1, 0 },
        { 0, 1, false, 1, nullptr, -1, 0, 1 },
        { 7, 1, true, 1, "defaultStyleRadioButton", 0, 0, 0 },
        { 0, 0, false, 0, "tabularStyleRadioButton", 1, 1, 1 },
        { 1, 5, true, 0, nullptr, -1, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tabular << " " << c.pivot);
        // Both settings are written for each case, because closing the sheet in the case before
        // has stored its own values.
        ASSERT_GE(WriteNumber(SettingId::XLSXSummaryTabular, c.tabular), 0);
        ASSERT_GE(WriteNumber(SettingId::ExpenseFieldPivot, c.pivot), 0);
        open();
        auto* tabular = find<QRadioButton>("tabularStyleRadioButton");
        auto* standard = find<QRadioButton>("defaultStyleRadioButton");
        QComboBox* pivot = find<QComboBox>("pivotBox");
        EXPECT_EQ(tabular->text(), QStringLiteral("Tabular:  Pivot On"));
        EXPECT_EQ(standard->text(), QStringLiteral("Default"));
        EXPECT_EQ(tabular->isChecked(), c.tabularShown);
        // The two radio buttons exclude each other, so exactly one of them is checked whatever was
        // stored.
        EXPECT_EQ(standard->isChecked(), !c.tabularShown);
        ASSERT_EQ(pivot->count(), 2);
        EXPECT_EQ(pivot->itemText(0), QStringLiteral("Category"));
        EXPECT_EQ(pivot->itemText(1), QStringLiteral("Type"));
        EXPECT_EQ(pivot->currentIndex(), c.pivotShown);
        if (c.clicked)
            QTest::mouseClick(find<QRadioButton>(c.clicked), Qt::LeftButton);
        if (c.chosen >= 0)
            pivot->setCurrentIndex(c.chosen);
        close();
        EXPECT_EQ(Number(SettingId::XLSXSummaryTabular), c.tabularStored);
        EXPECT_EQ(Number(SettingId::ExpenseFieldPivot), c.pivotStored);
    }
}

TEST_F(SpreadsheetSheetTest, PivotListShowsTheCurrentFieldNames)
{
    // These two names replace Category and Type, the entries seen on a fresh store. The count
    // stays at two, so the stored pivot remains an index of 0 or 1.
    ASSERT_GE(WriteText(SettingId::ExpenseField1Name, u"Project"), 0);
    ASSERT_GE(WriteText(SettingId::ExpenseField2Name, u"Client"), 0);
    open();
    QComboBox* pivot = find<QComboBox>("pivotBox");
    ASSERT_EQ(pivot->count(), 2);
    EXPECT_EQ(pivot->itemText(0), QStringLiteral("Project"));
    EXPECT_EQ(pivot->itemText(1), QStringLiteral("Client"));
}

TEST_F(SpreadsheetSheetTest, DetailsStoresItsBox)
{
    open(Details);
    QCheckBox* box = find<QCheckBox>("detailTabsCheckBox");
    EXPECT_EQ(box->text(), QStringLiteral("Detail Tabs with Receipt Images"));
    // Unlike the matching box of the PDF sheet, this one starts checked, so a click has to store
    // 0.
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    close();
    EXPECT_EQ(Number(SettingId::XLSXSummaryShowReceipts), 0u);
}

TEST_F(SpreadsheetSheetTest, PathsShowTheDataWorkbookAndTheChartsBesideIt)
{
    open(Paths);
    QLineEdit* path = find<QLineEdit>("xlsxOutputPathEdit");
    QLineEdit* charts = find<QLineEdit>("xlsxChartPathEdit");
    EXPECT_EQ(path->text(), documentsFolder() + QStringLiteral("/ExpenseData.XLSX"));
    EXPECT_EQ(path->maxLength(), 259);
    EXPECT_EQ(charts->text(), documentsFolder() + QStringLiteral("/ExpenseChart.XLSX"));
    EXPECT_TRUE(charts->isReadOnly());
    // The charts path is read-only and follows the typed one at once, before anything is saved:
    // the folder changes to /media/card while the file name stays ExpenseChart.XLSX.
    retype(path, QStringLiteral("/media/card/Report.XLSX"));
    EXPECT_EQ(charts->text(), QStringLiteral("/media/card/ExpenseChart.XLSX"));
}

TEST_F(SpreadsheetSheetTest, PathIsStoredForTheDataAndTheChartsGoBesideIt)
{
    struct Case {
        QString typed;
        QString data;
        QString charts;
    };
    const QString docs = documentsFolder();
    // The charts path is the typed path up to its last slash followed by ExpenseChart.XLSX. A path
    // that ends in a slash is stored as typed, and a bare file name gives a bare charts name with
    // no folder.
    const Case cases[] = {
        { "/media/card/Report.XLSX", "/media/card/Report.XLSX", "/media/card/ExpenseChart.XLSX" },
        { "/media/card/", "/media/card/", "/media/card/ExpenseChart.XLSX" },
        { "Report.XLSX", "Report.XLSX", "ExpenseChart.XLSX" },
        // Both stored empty, both read back as their defaults.
        { "", docs + "/ExpenseData.XLSX", docs + "/ExpenseChart.XLSX" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // As the page used to leave them: the charts on top of the data workbook.
        ASSERT_GE(WriteText(SettingId::XLSXExportDataPathAndFilename, u"/old/ExpenseData.XLSX"), 0);
        ASSERT_GE(WriteText(SettingId::XLSXExportChartPathAndFilename, u"/old/ExpenseData.XLSX"), 0);
        open(Paths);
        // Stored text is replaced in full, so nothing of the /old folder may show up in either
        // result.
        retype(find<QLineEdit>("xlsxOutputPathEdit"), c.typed);
        close();
        EXPECT_EQ(Text(SettingId::XLSXExportDataPathAndFilename), c.data);
        EXPECT_EQ(Text(SettingId::XLSXExportChartPathAndFilename), c.charts);
        EXPECT_FALSE(Stored(SettingId::XLSXSummaryShowReceipts)) << "a page never shown stores nothing";
    }
}

TEST_F(SpreadsheetSheetTest, VisitingThePathsPageMovesChartsOffTheDataWorkbook)
{
    ASSERT_GE(WriteText(SettingId::XLSXExportDataPathAndFilename, u"/old/ExpenseData.XLSX"), 0);
    ASSERT_GE(WriteText(SettingId::XLSXExportChartPathAndFilename, u"/old/ExpenseData.XLSX"), 0);
    // Nothing is typed here. Loading the page works out the charts path from the data path, and
    // closing stores it, so a visit is enough to part the two files while the data path stays as
    // it was.
    open(Paths);
    EXPECT_EQ(find<QLineEdit>("xlsxChartPathEdit")->text(), QStringLiteral("/old/ExpenseChart.XLSX"));
    close();
    EXPECT_EQ(Text(SettingId::XLSXExportDataPathAndFilename), QStringLiteral("/old/ExpenseData.XLSX"));
    EXPECT_EQ(Text(SettingId::XLSXExportChartPathAndFilename), QStringLiteral("/old/ExpenseChart.XLSX"));
}

} // namespace
} // namespace fdx::test
