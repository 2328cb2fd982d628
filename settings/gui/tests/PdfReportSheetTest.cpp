/*
 * Drives the PDF report sheet through its widgets and checks what reaches the settings store.
 * Settings are written first where a test needs them, then the sheet is opened and turned to a
 * page, controls are clicked or typed into, and closing the sheet makes the pages that were shown
 * save. What is stored is therefore read after close(), while cell texts, totals and swatch
 * colours can be read while the sheet is up. Tests that loop over cases write the starting block
 * again for each one, because the previous close has stored its own result.
 */
#include "settings/gui/PdfReportSheet.h"
#include "settings/gui/tests/ReportSheetTest.h"

#include "settings/gui/ColorSwatch.h"
#include "settings/gui/ScrollablePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace fdx::test {
namespace {

// The values are tab indexes: open() hands them to setCurrentIndex(), so their order has to match
// the order of the tabs, which the first test checks by caption.
enum Page { Header, Fields, Details, Colors, Fonts, Paths };

// Adds the field list and its width editing to the report fixture. The helpers look widgets up
// afresh through m_sheet, so they work on whichever sheet was opened last.
class PdfReportSheetTest : public ReportSheetTest {
protected:
    // Hides the base open() and supplies the PDF sheet's maker. The sheet is still made at its
    // first page and turned to the wanted one afterwards, so the Header page is made in each test,
    // whatever page is asked for.
    SettingsSheet& open(Page page = Header) { return ReportSheetTest::open(MakePdfReportSheet, page); }

    QTableWidget* list() const { return find<QTableWidget>("fieldList"); }
    QString total() const { return find<QLabel>("totalLabel")->text(); }

    // Taps a width cell, types into the edit that opens over it and leaves the cell.
    void typeWidth(int row, const QString& text)
    {
        // Key and mouse events depend on focus here: the edit is found as the application's focus
        // widget, so the sheet has to be the active window before the tap.
        QTableWidget* table = list();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_sheet.get()));
        // visualItemRect() answers in viewport coordinates, which is why the click goes to the
        // table's viewport and not to the table itself.
        const QRect cell = table->visualItemRect(table->item(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << "the tap opens an edit over the cell";
        // Selecting all and pressing Delete empties the cell even when the text to type is empty.
        // Without it that case would leave the old width in place.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        // Leaving the edit is what hands its text to the cell.
        find<QPushButton>("doneKey")->setFocus();
        // Focus moves to the done key without pressing it, so the edit is finished but the sheet
        // stays open for the caller to read the cell and the total.
        ASSERT_NE(QApplication::focusWidget(), edit);
    }

    // Reads the whole block of six widths back from the store. Call it after close(), since the
    // widths are compared with what the page saves. If the read fails, the expectation reports it
    // and the zeroed layout is returned.
    FieldLayout storedWidths()
    {
        FieldLayout widths {};
        EXPECT_GE(ReadBlock(SettingId::ExpenseFieldWidths, sizeof widths, &widths), 0);
        return widths;
    }
};

TEST_F(PdfReportSheetTest, HasItsSixPagesAndStartsAtTheFirst)
{
    SettingsSheet& sheet = open();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Fendrix Settings"));
    EXPECT_EQ(captions(), (QStringList { "Header", "Fields", "Details", "Colors", "Fonts", "Paths" }));
    EXPECT_EQ(sheet.tabs()->currentIndex(), 0);
}

TEST_F(PdfReportSheetTest, HeaderShowsTheFreshSettingsAndStoresOneOrZero)
{
    open(Header);
    // This helper closes the sheet itself before it reads the store, so nothing may use the page
    // after it. A box that starts checked, such as Name, must end as 0, and one that starts clear,
    // such as Phone, as 1.
    expectCheckBoxesTurnOver({
        { "nameCheckBox", "Name", SettingId::PDFSummaryShowName, true },
        { "companyNameCheckBox", "Company Name", SettingId::PDFSummaryShowCompanyName, true },
        { "addressCheckBox", "Address", SettingId::PDFSummaryShowAddress, true },
        { "emailAddressCheckBox", "Email Address", SettingId::PDFSummaryShowEmailAddress, true },
        { "employeeIdCheckBox", "Employee ID", SettingId::PDFSummaryShowEmployeeID, false },
        { "phoneCheckBox", "Phone", SettingId::PDFSummaryShowPhone, false },
    });
}

TEST_F(PdfReportSheetTest, FieldsShowTheFreshLayout)
{
    // The name has to be stored before the sheet opens, because the page reads it when it loads.
    // It replaces the label of the fourth row, while the fifth keeps its default name, Type.
    ASSERT_GE(WriteText(SettingId::ExpenseField1Name, u"Project"), 0);
    open(Fields);
    struct Row {
        const char* label;
        const char* width;
        bool checked;
    };
    // A row is checked when its width is above zero, so Description with 0 is clear. The widths
    // add up to the total expected below: 14 + 10 + 38 + 14 + 24 + 0 = 100.
    const Row rows[] = { { "Date", "14", true }, { "Amount", "10", true }, { "Vendor", "38", true }, { "Project", "14", true },
        { "Type", "24", true }, { "Description", "0", false } };
    QTableWidget* table = list();
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Field"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Width %"));
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(table->item(row, 0)->text(), QLatin1String(rows[row].label));
        EXPECT_EQ(table->item(row, 1)->text(), QLatin1String(rows[row].width)) << rows[row].label;
        EXPECT_EQ(table->item(row, 0)->checkState() == Qt::Checked, rows[row].checked) << rows[row].label;
    }
    // The leading space and the closing colon belong to the label's text and are compared too.
    EXPECT_EQ(total(), QStringLiteral(" 100% of available width in use:"));
}

TEST_F(PdfReportSheetTest, LeavingAnEditedWidthCellAppliesItsRules)
{
    struct Case {
        int row;
        const char* typed;
        const char* cell;
        bool checked;
        const char* total;
        FieldLayout stored;
    };
    // Each case edits one row of the default widths 14, 10, 38, 14, 24, 0. Typing 20 into the last
    // row checks it and gives 120, so a total above 100 is accepted. An empty cell and a text that
    // is not a number, such as 4x, both become 0 and clear the box: without the 38 of row 2 the
    // total falls to 62.
    const Case cases[] = {
        { 5, "20", "20", true, " 120% of available width in use:", { { 14, 10, 38, 14, 24, 20 } } },
        { 0, "", "0", false, " 86% of available width in use:", { { 0, 10, 38, 14, 24, 0 } } },
        { 1, "0", "0", false, " 90% of available width in use:", { { 14, 0, 38, 14, 24, 0 } } },
        { 2, "4x", "0", false, " 62% of available width in use:", { { 14, 10, 0, 14, 24, 0 } } },
        { 3, "50", "50", true, " 136% of available width in use:", { { 14, 10, 38, 50, 24, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Puts the default widths back, since closing the sheet in the case before stored edited
        // ones.
        ASSERT_GE(WriteBlock(SettingId::ExpenseFieldWidths, sizeof kDefaultFieldWidths, &kDefaultFieldWidths), 0);
        open(Fields);
        typeWidth(c.row, QLatin1String(c.typed));
        EXPECT_EQ(list()->item(c.row, 1)->text(), QLatin1String(c.cell));
        EXPECT_EQ(list()->item(c.row, 0)->checkState() == Qt::Checked, c.checked);
        EXPECT_EQ(total(), QLatin1String(c.total));
        close();
        // The field order is still the default one here, so a row number is also the index of its
        // stored column.
        const FieldLayout widths = storedWidths();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(widths.column[i], c.stored.column[i]) << "column " << i;
    }
}

TEST_F(PdfReportSheetTest, UncheckingARowZeroesItsWidth)
{
    open(Fields);
    QTableWidget* table = list();
    // The Space key acts on the current cell, so the cell with the check box has to be made
    // current first.
    table->setCurrentCell(2, 0);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(table->item(2, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("0"));
    // The third row held 38 of the 100, which leaves 62.
    EXPECT_EQ(total(), QStringLiteral(" 62% of available width in use:"));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(table->item(2, 0)->checkState(), Qt::Checked);
    // The old width of 38 does not come back. The row stays checked with a width of 0, and that 0
    // is what closing stores.
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("0")) << "checking changes nothing else";
    close();
    EXPECT_EQ(storedWidths().column[2], 0u);
}

TEST_F(PdfReportSheetTest, WidthsStayWithTheirFieldsWhateverTheStoredOrder)
{
    // Widths are stored by position, not by field: position 0 holds field 5, Description, with 7,
    // and position 5 holds field 0, Date, with 14. They add up to 107.
    const FieldLayout order { { 5, 4, 3, 2, 1, 0 } };
    const FieldLayout widths { { 7, 24, 14, 38, 10, 14 } };
    ASSERT_GE(WriteBlock(SettingId::ExpenseFieldOrder, sizeof order, &order), 0);
    ASSERT_GE(WriteBlock(SettingId::ExpenseFieldWidths, sizeof widths, &widths), 0);
    open(Fields);
    EXPECT_EQ(list()->item(0, 0)->text(), QStringLiteral("Description"));
    EXPECT_EQ(list()->item(0, 1)->text(), QStringLiteral("7"));
    EXPECT_EQ(total(), QStringLiteral(" 107% of available width in use:"));
    close();
    FieldLayout storedOrder {};
    ASSERT_GE(ReadBlock(SettingId::ExpenseFieldOrder, sizeof storedOrder, &storedOrder), 0);
    const FieldLayout stored = storedWidths();
    // Closing writes the order back as 0 to 5 and moves each width to the index of its field, so
    // the 7 that was stored first ends up last. Order and widths must change together, or a width
    // would pass to another field.
    const std::uint32_t expected[6] = { 14, 10, 38, 14, 24, 7 };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(storedOrder.column[i], std::uint32_t(i));
        EXPECT_EQ(stored.column[i], expected[i]) << "field " << i;
    }
}

TEST_F(PdfReportSheetTest, DetailsStoresItsBox)
{
    open(Details);
    QCheckBox* box = find<QCheckBox>("detailPagesCheckBox");
    EXPECT_EQ(box->text(), QStringLiteral("Detail Pages with Receipt Images"));
    EXPECT_FALSE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    close();
    // The box starts clear, so a single click has to store 1.
    EXPECT_EQ(Number(SettingId::PDFDetailPages), 1u);
}

TEST_F(PdfReportSheetTest, PathsReadsAndWritesOnlyItsPath)
{
    // The sheet opens at its first page, so the header settings are read and saved too.
    open(Paths);
    QLineEdit* path = find<QLineEdit>("pdfOutputPathEdit");
    EXPECT_EQ(path->text(), documentsFolder() + QStringLiteral("/Expenses.PDF"));
    EXPECT_EQ(path->maxLength(), 259);
    path->clear();
    QTest::keyClicks(path, QStringLiteral("/media/card/Report.PDF"));
    close();
    EXPECT_EQ(Text(SettingId::PDFOutputFilename), QStringLiteral("/media/card/Report.PDF"));
    // These settings belong to pages this test does not show, so they must still be absent from
    // the store after closing. The header settings are left out of the list because the first page
    // was shown and saved.
    for (SettingId untouched : { SettingId::PDFDetailPages, SettingId::PDFBodyFont, SettingId::PDFHeaderFont,
             SettingId::PDFColorScheme, SettingId::ExpenseFieldWidths })
        EXPECT_FALSE(Stored(untouched)) << int(untouched);
}

TEST_F(PdfReportSheetTest, FontsListTheStandardFontsSortedAndStoreWhatIsTyped)
{
    open(Fonts);
    QComboBox* body = find<QComboBox>("bodyFontBox");
    QComboBox* headers = find<QComboBox>("headerFontBox");
    EXPECT_EQ(body->currentText(), QStringLiteral("Times-Roman"));
    EXPECT_EQ(headers->currentText(), QStringLiteral("Times-Bold"));
    QStringList items;
    for (int i = 0; i < body->count(); ++i)
        items.append(body->itemText(i));
    EXPECT_EQ(items,
        (QStringList { "Courier", "Courier-Bold", "Courier-BoldOblique", "Courier-Oblique", "Helvetica", "Helvetica-Bold",
            "Helvetica-BoldOblique", "Helvetica-Oblique", "Times-Bold", "Times-BoldItalic", "Times-Italic", "Times-Roman" }));
    // The typed name differs from the list entry Times-Roman only in case, so a box that swapped
    // in its own entry would be noticed in the stored text.
    body->lineEdit()->clear();
    QTest::keyClicks(body->lineEdit(), QStringLiteral("times-roman"));
    headers->lineEdit()->clear();
    // Of the 300 characters typed the box keeps 259, the same limit as the path edit has.
    QTest::keyClicks(headers->lineEdit(), QString(300, u'x'));
    close();
    EXPECT_EQ(Text(SettingId::PDFBodyFont), QStringLiteral("times-roman")) << "stored as typed, not matched to the list";
    EXPECT_EQ(Text(SettingId::PDFHeaderFont), QString(259, u'x')) << "typing stops short of 260 characters";
}

TEST_F(PdfReportSheetTest, ASubmittedColourChangesOnlyItsSwatch)
{
    struct Case {
        const char* swatch;
        int index; // in the stored scheme
        const char* key;
        std::uint32_t expected;
    };
    // The typed red 16, green 32 and blue 48 are hex 10, 20 and 30. Red sits in the lowest byte,
    // which makes the value 0x00302010. The last case cancels the picker instead, so the swatch
    // and the stored entry keep the default colour.
    const Case cases[] = {
        { "lineMainSwatch", 0, "submitKey", 0x00302010 },
        { "lineAlternateSwatch", 1, "submitKey", 0x00302010 },
        { "titleTextSwatch", 2, "submitKey", 0x00302010 },
        { "mainTextSwatch", 3, "submitKey", 0x00302010 },
        { "alternateTextSwatch", 4, "submitKey", 0x00302010 },
        { "fillMainSwatch", 5, "submitKey", 0x00302010 },
        { "fillAlternateSwatch", 6, "submitKey", 0x00302010 },
        { "fillAlternateSwatch", 6, "cancelKey", 0x007A3609 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swatch);
        SCOPED_TRACE(c.key);
        ASSERT_GE(WriteBlock(SettingId::PDFColorScheme, sizeof kDefaultColorScheme, &kDefaultColorScheme), 0);
        open(Colors);
        ColorSwatch* swatch = find<ColorSwatch>(c.swatch);
        ASSERT_NE(swatch, nullptr);
        // The timer has to be set before the click, because the click opens a modal picker and
        // does not return until that closes. The picker's own event loop then runs this function,
        // which fills in the three edits and presses the key.
        QTimer::singleShot(0, [&c] {
            QWidget* picker = QApplication::activeModalWidget();
            ASSERT_NE(picker, nullptr);
            const char* edits[] = { "redEdit", "greenEdit", "blueEdit" };
            const char* typed[] = { "16", "32", "48" };
            for (int i = 0; i < 3; ++i) {
                auto* edit = picker->findChild<QLineEdit*>(QLatin1String(edits[i]));
                edit->clear();
                QTest::keyClicks(edit, QLatin1String(typed[i]));
            }
            QTest::mouseClick(picker->findChild<QPushButton*>(QLatin1String(c.key)), Qt::LeftButton);
        });
        QTest::mouseClick(swatch, Qt::LeftButton);
        EXPECT_EQ(swatch->color(), c.expected);
        close();
        std::uint32_t colors[7];
        ASSERT_GE(ReadBlock(SettingId::PDFColorScheme, sizeof colors, colors), 0);
        // Starts from the default scheme and replaces one entry, so the comparison also catches a
        // swatch that writes into the place of another.
        std::uint32_t expected[7];
        std::memcpy(expected, &kDefaultColorScheme, sizeof expected);
        expected[c.index] = c.expected;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(colors[i], expected[i]) << "colour " << i;
    }
}

TEST_F(PdfReportSheetTest, FontsAndPathsScrollOnlyWhenTheWindowIsTooShort)
{
    struct Case {
        Page page;
        int height;
        bool scrolls;
    };
    const Case cases[] = { { Fonts, 800, false }, { Fonts, 150, true }, { Paths, 800, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " at " << c.height);
        SettingsSheet& sheet = open(c.page);
        // open() has already laid the sheet out at 480 by 800, so here just the height changes. At
        // 150 the Fonts page no longer fits and its scroll bar must appear.
        sheet.resize(480, c.height);
        auto* scroll = qobject_cast<ScrollablePage*>(sheet.tabs()->currentWidget()->findChild<ScrollablePage*>());
        ASSERT_NE(scroll, nullptr);
        // The new size is laid out through posted events.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), c.scrolls);
    }
}

} // namespace
} // namespace fdx::test
