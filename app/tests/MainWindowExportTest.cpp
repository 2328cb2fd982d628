/*
 * Runs the export, backup, restore and About commands through a real main window and checks the
 * files written, the messages shown and what was handed to the viewer. The fixture points the
 * report settings into the test's documents folder, and its `prompt` records messages and gives
 * queued answers. While a ViewerRecorder lives, it collects the URLs to be opened. Commands that
 * open a modal dialog block until it closes, so the code that answers the dialog is put on a timer
 * before the command is run.
 */
#include "app/tests/MainWindowFixture.h"

#include "app/AboutDialog.h"
#include "app/ExpenseListView.h"
#include "app/ExportCommands.h"
#include "app/ExportProgressDialog.h"
#include "app/MainToolbar.h"
#include "app/MenuCommands.h"
#include "app/MessageBoxPrompt.h"
#include "app/TotalButton.h"
#include "backup/BackupTexts.h"
#include "backup/SaveBackup.h"
#include "core/ExpenseStore.h"
#include "export/ExportTexts.h"
#include "export/pdf/ExportPdfReport.h"
#include "export/xlsx/ExportXlsxData.h"
#include "platform/SystemTime.h"
#include "settings/SettingsStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace fdx {
namespace {

using test::MakeRecord;

class MainWindowExports : public test::MainWindowTest {
protected:
    // The settings are written after the base set-up and before a window exists, so the commands
    // find these paths from the start. A negative result is a failure, which is why the calls are
    // compared with 0.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QDir().mkpath(documentsFolder());
        ASSERT_GE(WriteText(SettingId::PDFOutputFilename, pdfPath()), 0);
        ASSERT_GE(WriteText(SettingId::XLSXExportDataPathAndFilename, xlsxPath()), 0);
        ASSERT_GE(WriteText(SettingId::XLSXExportChartPathAndFilename, chartPath()), 0);
        ASSERT_GE(WriteText(SettingId::LogoFilename, u""), 0);
    }

    QString pdfPath() const { return documentsFolder() + QStringLiteral("/Expenses.pdf"); }
    QString xlsxPath() const { return documentsFolder() + QStringLiteral("/Expenses.xlsx"); }
    QString chartPath() const { return documentsFolder() + QStringLiteral("/Chart.xlsx"); }
    QString backupPath() const { return documentsFolder() + QStringLiteral("/Expenses.fdx"); }

    // Joined with "|" in failure messages, to show which texts came when their number is wrong.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& shown : prompt.shown())
            texts.append(shown.text);
        return texts;
    }
};

// Chooses `path` in the file dialog the command is about to open, once it is up.
void ChooseInFileDialog(const QString& path, QString* title)
{
    // The function holds a shared pointer to itself so that it can schedule itself again after
    // this helper has returned. That is a cycle, which the reset to null at its end breaks. The
    // timer runs its own copy, so the reset doesn't destroy the closure that is executing.
    auto choose = std::make_shared<std::function<void()>>();
    *choose = [path, title, choose] {
        // The cast gives null while no modal widget is up or another kind of dialog is in front;
        // then it looks again in 10 ms. `title` is written later, from the dialog's event loop, so
        // the caller's string must live until the command returns.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(10, *choose);
            return;
        }
        *title = dialog->windowTitle();
        dialog->selectFile(path);
        // QFileDialog makes accept() protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own checks of the name still run.
        static_cast<QDialog*>(dialog)->accept();
        *choose = nullptr;
    };
    QTimer::singleShot(0, *choose);
}

TEST_F(MainWindowExports, OnlyExportsOfMoreThanSixtyExpensesAskFirst)
{
    const QString question = QString::fromUtf16(kLargeExportText);
    struct Case {
        int count;
        int command;
        bool answer;
        bool asked;
        bool written;
    };
    // The limit is tested from both sides: 60 expenses go straight through, 61 ask. After a
    // question the answer decides, so 61 with false writes no file and opens nothing. The three
    // charts don't ask even at 61.
    const Case cases[] = {
        { 60, kCmdPdfView, false, false, true },
        { 61, kCmdPdfView, false, true, false },
        { 61, kCmdPdfView, true, true, true },
        { 61, kCmdSpreadsheetView, false, true, false },
        { 61, kCmdSpreadsheetView, true, true, true },
        { 61, kCmdPdfEmail, false, true, false },
        { 61, kCmdSpreadsheetEmail, false, true, false },
        { 61, kCmdChartByField1, false, false, true },
        { 61, kCmdChartByField2, false, false, true },
        { 61, kCmdChartByDate, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.command << " " << c.answer);
        ExpenseCollection expenses;
        for (int i = 1; i <= c.count; ++i)
            ASSERT_GE(expenses.AppendRecordCopy(MakeRecord(static_cast<std::uint32_t>(i))), 0);
        // Each case has its own collection, list and window instead of the fixture's, so the count
        // is exact. They are declared in order of use: the window is destroyed before the list it
        // shows, and the list before its collection.
        ExpenseList listed(expenses);
        ASSERT_GE(listed.RebuildList(), 0);
        MainWindow shown(listed);
        shown.show();
        test::ViewerRecorder viewer;
        // Reports left by an earlier case would otherwise count as written by this one.
        for (const QString& path : { pdfPath(), xlsxPath(), chartPath() })
            QFile::remove(path);
        // The prompt keeps its messages across the cases, so a case looks only at those from index
        // `before` on. An answer is queued only where a question is expected; an unused one would
        // be left for a later case.
        const qsizetype before = prompt.shown().size();
        if (c.asked)
            prompt.queueAnswer(c.answer);
        shown.runCommand(c.command);
        // The size is compared first, because index `before` exists only if a message was added.
        const bool asked = prompt.shown().size() > before && prompt.shown()[before].text == question;
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_EQ(prompt.shown()[before].title, QStringLiteral("Warning"));
            EXPECT_TRUE(prompt.shown()[before].question);
        }
        EXPECT_EQ(prompt.shown().size(), before + (asked ? 1 : 0)) << shownTexts().join(QLatin1Char('|')).toStdString();
        const bool written = QFile::exists(pdfPath()) || QFile::exists(xlsxPath()) || QFile::exists(chartPath());
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(viewer.opened.size(), c.written ? 1 : 0);
        EXPECT_EQ(listed.count(), static_cast<std::uint32_t>(c.count));
    }
}

TEST_F(MainWindowExports, EachReportOpensInTheViewerAndSaysSoWhenNoViewerStarts)
{
    add(MakeRecord(1, QStringLiteral("Cafe"), 2026, 12, 22, 12, 50));
    open();
    struct Case {
        int command;
        QString path;
        const char16_t* text;
        const char16_t* title;
    };
    const Case cases[] = {
        { kCmdPdfView, pdfPath(), kPdfViewerFailedText, kPdfViewerFailedTitle },
        { kCmdSpreadsheetView, xlsxPath(), kXlsxSavedText, kXlsxSavedTitle },
        { kCmdChartByField1, chartPath(), kXlsxSavedText, kXlsxSavedTitle },
        { kCmdChartByDate, chartPath(), kXlsxSavedText, kXlsxSavedTitle },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        {
            // The recorder lives only in this block. With it the report counts as opened and no
            // message appears; after the block the same command has no viewer to start and must
            // say so.
            test::ViewerRecorder viewer;
            const qsizetype before = prompt.shown().size();
            trigger(c.command);
            ASSERT_EQ(viewer.opened.size(), 1);
            EXPECT_EQ(viewer.opened.first(), QUrl::fromLocalFile(c.path));
            EXPECT_EQ(prompt.shown().size(), before);
        }
        // The offscreen platform starts no viewer at all.
        QFile::remove(c.path);
        trigger(c.command);
        EXPECT_TRUE(QFile::exists(c.path));
        ASSERT_FALSE(prompt.shown().isEmpty());
        EXPECT_EQ(prompt.shown().last().text, QString::fromUtf16(c.text));
        EXPECT_EQ(prompt.shown().last().title, QString::fromUtf16(c.title));
        EXPECT_FALSE(prompt.shown().last().question);
        // Where the file is, below the message's own text.
        EXPECT_EQ(prompt.shown().last().details.informativeText, QDir::toNativeSeparators(c.path));
        EXPECT_EQ(prompt.shown().last().details.folder, documentsFolder());
        // A wait cursor set during the export must be gone by the time the command ends, also when
        // the viewer failed.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(MainWindowExports, AFailedExportIsReportedOnceAndOpensNothing)
{
    add(MakeRecord(1));
    open();
    // A folder stands where each report should go. The PDF and spreadsheet exports tell the
    // user themselves that they cannot write there; the command must not add its own word.
    struct Case {
        int command;
        QString path;
        const char16_t* text;
        const char16_t* title;
    };
    const Case cases[] = {
        { kCmdPdfView, pdfPath(), kUnableToGeneratePdfText, kUnableToGeneratePdfTitle },
        { kCmdSpreadsheetView, xlsxPath(), kUnableToGenerateXlsxText, kUnableToGenerateXlsxTitle },
        { kCmdChartByDate, chartPath(), kFailedToExportXlsxText, kExportFailedTitle },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(QDir().mkpath(c.path));
        test::ViewerRecorder viewer;
        const qsizetype before = prompt.shown().size();
        trigger(c.command);
        // Exactly one more message: a second report of the same failure would make it `before` +
        // 2.
        ASSERT_EQ(prompt.shown().size(), before + 1);
        EXPECT_EQ(prompt.shown().last().text, QString::fromUtf16(c.text));
        EXPECT_EQ(prompt.shown().last().title, QString::fromUtf16(c.title));
        EXPECT_TRUE(viewer.opened.isEmpty());
    }
}

// The real message box: the message as it always read, the report's full path under it and
// a key that opens the report's folder.
TEST_F(MainWindowExports, AnExportMessageShowsTheReportsPathAndOpensItsFolder)
{
    add(MakeRecord(1));
    open();
    ASSERT_TRUE(QDir().mkpath(chartPath()));
    MessageBoxPrompt boxes(true);
    // Swaps the recording prompt for one that shows real boxes. `boxes` is local, so the fixture's
    // prompt is put back before the test ends, and before the checks.
    SetCurrentPrompt(&boxes);
    test::ViewerRecorder viewer;
    QString text;
    QString informative;
    QStringList buttons;
    // A folder at the chart's path makes the export fail, which brings up the box. Its texts are
    // copied while it is open and compared after it has closed.
    test::ClickIntoDialog([this] { clickMenuCommand(kCmdChartByDate); },
        [&](QWidget& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            text = box->text();
            informative = box->informativeText();
            for (const QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("openFolderButton")), Qt::LeftButton);
        });
    SetCurrentPrompt(&prompt);
    EXPECT_EQ(text, QString::fromUtf16(kFailedToExportXlsxText));
    EXPECT_EQ(informative, QDir::toNativeSeparators(chartPath()));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Open Folder"))) << buttons.join(QLatin1Char('|')).toStdString();
    // The key hands over the folder, not the report, and the recorder catches the URL instead of a
    // file manager starting.
    EXPECT_EQ(viewer.opened, QList<QUrl> { QUrl::fromLocalFile(documentsFolder()) });
}

TEST_F(MainWindowExports, SaveBackupWritesTheArchiveThroughTheFileDialog)
{
    addStored(MakeRecord(1, QStringLiteral("Cafe")));
    addStored(MakeRecord(2, QStringLiteral("Hotel")));
    open();
    QString title;
    ChooseInFileDialog(backupPath(), &title);
    trigger(kCmdSaveBackup);
    EXPECT_EQ(title, QString::fromUtf16(kBackupDialogTitle));
    EXPECT_TRUE(prompt.shown().isEmpty());
    const QByteArray archive = test::ReadFileBytes(backupPath());
    // A ZIP end record without a comment is 22 bytes long, so a longer file holds more than an
    // empty archive.
    ASSERT_GT(archive.size(), 22);
    EXPECT_TRUE(archive.startsWith("PK\x03\x04"));
    // The end record's entry count.
    EXPECT_EQ(static_cast<unsigned char>(archive[archive.size() - 12]), 2);
}

TEST_F(MainWindowExports, TheSaveDialogRefusesANameInAFolderThatDoesNotExist)
{
    addStored(MakeRecord(1, QStringLiteral("Cafe")));
    open();
    const QString missing = documentsFolder() + QStringLiteral("/gone");
    QString title;
    ChooseInFileDialog(missing + QStringLiteral("/Expenses.fdx"), &title);
    // The dialog comes back for another name once the refusal was said; this time the user
    // cancels it.
    std::function<void()> cancelSecond = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (prompt.shown().size() == 1 && dialog != nullptr && dialog->isVisible())
            dialog->reject();
        else
            QTimer::singleShot(10, cancelSecond);
    };
    QTimer::singleShot(0, cancelSecond);
    trigger(kCmdSaveBackup);
    // The first message is the refusal of the folder, the second the failed save that follows the
    // cancel. The missing folder must not be created along the way.
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("The folder %1 does not exist.").arg(missing));
    EXPECT_EQ(prompt.shown()[0].title, QString::fromUtf16(kBackupDialogTitle));
    EXPECT_EQ(prompt.shown()[1].text, QString::fromUtf16(kSaveBackupFailedText));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(MainWindowExports, TheSaveDialogProposesExpensesInTheDocumentsFolder)
{
    open();
    // Fires once, in the dialog's own event loop, and rejects the dialog at the end so that the
    // command can return.
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("fdx"));
        EXPECT_EQ(dialog->nameFilters(), QStringList { QString::fromUtf16(kBackupFilterText) });
        // Canonical paths are compared because the test's folder may be reached through a symbolic
        // link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(documentsFolder()).canonicalPath());
        EXPECT_EQ(dialog->selectedFiles().value(0), documentsFolder() + QStringLiteral("/Expenses.fdx"));
        // The option is a negative: false means that the dialog still asks before it replaces an
        // existing file.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        dialog->reject();
    });
    trigger(kCmdSaveBackup);
    // A cancelled dialog is a failed save, which the save reports itself.
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().first().text, QString::fromUtf16(kSaveBackupFailedText));
}

TEST_F(MainWindowExports, RestoreBackupShowsTheRestoredExpenses)
{
    addStored(MakeRecord(1, QStringLiteral("Cafe")));
    addStored(MakeRecord(2, QStringLiteral("Hotel")));
    ASSERT_GE(SaveBackup(backupPath()), 0);
    // Both copies have to go, the stored files and the records in the collection, so that the two
    // rows seen later can come only from the archive.
    QDir(dataFolder()).removeRecursively();
    for (std::uint32_t n : { 1u, 2u })
        ASSERT_GE(collection.RemoveRecordById(test::IdNumber(n)), 0);
    open();
    ASSERT_EQ(window->listView()->model()->rowCount(), 0);
    QString title;
    ChooseInFileDialog(backupPath(), &title);
    clickMenuCommand(kCmdRestoreBackup);
    EXPECT_EQ(title, QString::fromUtf16(kBackupDialogTitle));
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(window->listView()->model()->rowCount(), 2);
    EXPECT_EQ(window->listView()->selectedRows(), QList<int> { 0 });
}

// The list, its total and the marks of the toolbar menus agree after a restore: the filter
// and sort in force apply to what was restored.
TEST_F(MainWindowExports, ARestoredListIsFilteredAndSortedAsTheMarksSay)
{
    SetLocalNowForTesting(SystemTime { 2026, 12, 2, 22, 12, 0, 0, 0 });
    addStored(MakeRecord(1, QStringLiteral("Zoo"), 2026, 3, 1, 10, 0));
    addStored(MakeRecord(2, QStringLiteral("Abbey"), 2026, 11, 5, 20, 0));
    addStored(MakeRecord(3, QStringLiteral("Old Inn"), 2024, 6, 1, 400, 0));
    ASSERT_GE(SaveBackup(backupPath()), 0);
    ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
    for (std::uint32_t n : { 1u, 2u, 3u })
        ASSERT_GE(collection.RemoveRecordById(test::IdNumber(n)), 0);
    // Filter and sort are stored before open(), so the window starts with them and the restore has
    // to respect them.
    ASSERT_GE(WriteNumber(SettingId::FilterCriteriaDefault, kFilterThisYear), 0);
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, kSortByMerchant), 0);
    ASSERT_GE(WriteNumber(SettingId::SortCriteriaAscending, 1), 0);
    open();

    QString title;
    ChooseInFileDialog(backupPath(), &title);
    clickMenuCommand(kCmdRestoreBackup);
    EXPECT_TRUE(prompt.shown().isEmpty());
    // The 2024 record is restored but filtered out, as the clock says 2026. By merchant,
    // ascending, Abbey comes before Zoo although it was added later.
    EXPECT_EQ(listedVendors(), (QStringList { "Abbey", "Zoo" }));
    EXPECT_EQ(window->listView()->model()->rowCount(), 2);
    // drawnText() is what was last painted, so the button is painted first. The two listed
    // amounts, 10.00 and 20.00, give $30.00; the hidden 400.00 is not counted.
    window->toolbar()->totalButton()->grab();
    EXPECT_EQ(window->toolbar()->totalButton()->drawnText(), QStringLiteral("Total: $30.00"));
    EXPECT_EQ(markedItems("filterButton", window->toolbar()->filterMenu()), QList<int> { kCmdFilterThisYear });
    // Two marks are expected in the sort menu, one for the criterion and one for the direction.
    EXPECT_EQ(markedItems("sortButton", window->toolbar()->sortMenu()), (QList<int> { kCmdSortByMerchant, kCmdAscending }));
}

TEST_F(MainWindowExports, NoToOverwritingKeepsTheListedExpenseAndRestoresTheMissingOne)
{
    addStored(MakeRecord(1, QStringLiteral("Archived Cafe")));
    addStored(MakeRecord(2, QStringLiteral("Hotel")));
    ASSERT_GE(SaveBackup(backupPath()), 0);
    // Removing a record from the collection leaves its file on disk, as the removal of the hotel's
    // file below shows. That file must go too, or the hotel would not be missing from the store.
    ASSERT_GE(collection.RemoveRecordById(test::IdNumber(1)), 0);
    ASSERT_GE(collection.RemoveRecordById(test::IdNumber(2)), 0);
    QString hotel;
    ASSERT_GE(RecordPathFor(test::IdNumber(2), hotel), 0);
    ASSERT_TRUE(QFile::remove(hotel));
    // The same number as the archived cafe but another vendor: this makes the duplicate that the
    // restore asks about, and the vendor tells which of the two was kept.
    addStored(MakeRecord(1, QStringLiteral("Edited Cafe")));
    open();
    ASSERT_EQ(listedVendors(), QStringList { "Edited Cafe" });

    // The "no" applies to the duplicate alone; the restore goes on and brings back the hotel
    // without another question.
    prompt.queueAnswer(false);
    QString title;
    ChooseInFileDialog(backupPath(), &title);
    clickMenuCommand(kCmdRestoreBackup);
    ASSERT_EQ(prompt.shown().size(), 1) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompt.shown()[0].question);
    EXPECT_EQ(prompt.shown()[0].text, QString::fromUtf16(kOverwriteDuplicatesText));
    QStringList vendors = listedVendors();
    // Sorted here so that the check doesn't depend on the order in which the list shows them.
    vendors.sort();
    EXPECT_EQ(vendors, (QStringList { "Edited Cafe", "Hotel" }));
    EXPECT_EQ(window->listView()->model()->rowCount(), 2);
}

TEST_F(MainWindowExports, AboutShowsTheVersionAndClosesWithDone)
{
    open();
    QString title;
    QString version;
    // The timer must be set before the command, which blocks while the dialog is open. Clicking
    // Done is what lets it return, and only then are the copied texts compared.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        version = dialog->findChild<QLabel*>(QStringLiteral("versionLabel"))->text();
        EXPECT_EQ(dialog->size(), window->size());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("doneKey")), Qt::LeftButton);
    });
    trigger(kCmdAbout);
    EXPECT_EQ(title, QStringLiteral("About Fendrix"));
    EXPECT_EQ(version,
        QStringLiteral("Version: %1.%2.%3.%4")
            .arg(FDX_VERSION_MAJOR)
            .arg(FDX_VERSION_MINOR)
            .arg(FDX_VERSION_PATCH)
            .arg(FDX_VERSION_TWEAK));
}

TEST_F(MainWindowExports, ProgressAppearsOnlyForWorkOfMoreThanSixtySteps)
{
    open();
    {
        ExportProgressDialog progress(window.get(), QStringLiteral("Exporting"));
        // Goes through all 60 steps, since the dialog must not turn up at a later step either.
        // With a total of 61 it is there from the first step: the total decides, not the work
        // done.
        for (std::uint32_t done = 1; done <= 60; ++done)
            progress.advance(done, 60);
        EXPECT_EQ(progress.dialog(), nullptr);
    }
    ExportProgressDialog progress(window.get(), QStringLiteral("Exporting"));
    progress.advance(1, 61);
    ASSERT_NE(progress.dialog(), nullptr);
    EXPECT_TRUE(progress.dialog()->isVisible());
    EXPECT_TRUE(progress.dialog()->isModal());
    // No button at all, so the dialog offers no key to cancel the export.
    EXPECT_EQ(progress.dialog()->findChild<QPushButton*>(), nullptr);
    EXPECT_EQ(progress.dialog()->maximum(), 61);
    // By default a QProgressDialog resets and hides itself on reaching its maximum. This one must
    // stay up with its value at 61 until its owner is done with it.
    progress.advance(61, 61);
    EXPECT_EQ(progress.dialog()->value(), 61);
    EXPECT_TRUE(progress.dialog()->isVisible());
}

TEST(AboutPicture, IsDrawnAtHalfSizeInADialogTooSmallForIt)
{
    struct Case {
        QSize dialog;
        QRect picture;
    };
    // The picture is 446 by 176 and is used in full only if the dialog is larger both ways: 447 by
    // 177 is enough, while a width of 446 or a height of 176 gives the half size, 223 by 88. It is
    // centred with the fraction dropped: (480 - 446) / 2 = 17, and (446 - 223) / 2 = 111.
    const Case cases[] = {
        { { 480, 800 }, { 17, 312, 446, 176 } },
        { { 447, 177 }, { 0, 0, 446, 176 } },
        { { 446, 800 }, { 111, 356, 223, 88 } },
        { { 480, 176 }, { 128, 44, 223, 88 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AboutDialog::PictureRect(c.dialog), c.picture) << c.dialog.width() << "x" << c.dialog.height();
}

} // namespace
} // namespace fdx
