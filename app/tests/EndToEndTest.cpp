// A person's first session with the program, driven through the real window from the
// program's own start-up on a data folder of three expenses: a new expense entered on the keypad, a sort and a
// filter picked from the toolbar, the PDF statement viewed, and "Quit".

#include "app/ExpenseListView.h"
#include "app/ExpenseProgram.h"
#include "app/MainMenu.h"
#include "app/MainToolbar.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "app/TotalButton.h"
#include "app/tests/MainWindowFixture.h"
#include "core/ExpenseCollection.h"
#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "platform/SystemTime.h"
#include "settings/SettingsStore.h"
#include "settings/ValueLists.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace fdx::test {
namespace {

// Tuesday, 22 December 2026, 9:30: the third number is the day of the week counted from Sunday as
// 0, the fourth the day of the month.
constexpr SystemTime kToday { 2026, 12, 2, 22, 9, 30, 0, 0 };

// The real start-up on a temporary home: the guard, the splash, the records read from the
// data folder, the window; "today" is fixed.
class EndToEndTest : public TempEnvironment {
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        TempEnvironment::SetUp();
        SetCurrentPrompt(&prompt);
        // Set before the program starts, so that the date of a new expense and the "today" filter
        // both go by the fixed day.
        SetLocalNowForTesting(kToday);
    }

    void TearDown() override
    {
        // The program goes first, while the prompt, the fixed clock and the temporary folders it
        // may use are still there.
        program.reset();
        SetLocalNowForTesting(std::nullopt);
        SetCurrentPrompt(nullptr);
        TempEnvironment::TearDown();
    }

    // Writes the record file directly, at the path that belongs to its id, with zero hundredths.
    // Call it before startUp(), which reads the folder.
    void storeExpense(std::uint32_t n, const QString& vendor, std::uint16_t day, std::int32_t whole)
    {
        const ExpenseRecord record = MakeRecord(n, vendor, 2026, 12, day, whole, 0);
        QString path;
        ASSERT_GE(RecordPathFor(record.id, path), 0);
        WriteFileBytes(path, RecordBytes(record));
    }

    void startUp()
    {
        program = std::make_unique<ExpenseProgram>();
        StartOutcome outcome {};
        QString failure;
        ASSERT_GE(program->start(outcome, failure), 0) << qPrintable(failure);
        // A success code alone is not enough: the outcome must say that the window was shown
        // before its pointer is used.
        ASSERT_EQ(outcome, StartOutcome::WindowShown);
        window = program->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    const ExpenseList& list() const { return program->list(); }

    // Vendors in the order of the list's entries, so a comparison checks the sort as well as which
    // expenses passed the filter.
    QStringList listedVendors() const
    {
        QStringList vendors;
        for (const ExpenseRecord* record : list().entries())
            vendors.append(RecordText(record->vendor));
        return vendors;
    }

    template <typename T>
    T* child(QWidget* parent, const char* name)
    {
        // A missing child is reported by name but does not end the test here; the caller gets null
        // and must check it before use where it matters.
        T* found = parent->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString totalShown()
    {
        // drawnText() changes only in a paint. update() merely schedules one, and the short wait
        // lets the event loop carry it out; without it the text of an earlier paint would come
        // back.
        window->toolbar()->totalButton()->update();
        QTest::qWait(20);
        return window->toolbar()->totalButton()->drawnText();
    }

    RecordingPrompt prompt;
    std::unique_ptr<ExpenseProgram> program;
    MainWindow* window = nullptr;
};

TEST_F(EndToEndTest, NewExpenseSortFilterViewAndQuit)
{
    // The amounts add up to 20 + 45 + 8 = 73, the total expected at start-up. Only the cafe falls
    // on the fixed day, the 22nd, which the filter step below relies on.
    storeExpense(1, QStringLiteral("Bookshop"), 3, 20);
    storeExpense(2, QStringLiteral("Airport Parking"), 18, 45);
    storeExpense(3, QStringLiteral("Corner Cafe"), 22, 8);
    // The categories have to be stored before the editor opens, since the test picks "Travel" by
    // its text in the category box.
    ASSERT_GE(AddListValue(kCategoriesList, u"Travel"), 0);
    ASSERT_GE(AddListValue(kCategoriesList, u"Meals"), 0);
    ViewerRecorder viewer;

    startUp();
    ASSERT_EQ(list().count(), 3u);
    EXPECT_EQ(totalShown(), QStringLiteral("Total: $73.00"));

    QPushButton* menuKey = child<QPushButton>(window, "menuKey");
    ASSERT_NE(menuKey, nullptr);
    // The first function opens the editor through the menu; the second works inside it and ends by
    // pressing the submit key.
    ClickIntoDialog(
        [&] {
            QTest::mouseClick(menuKey, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->mainMenu()->isVisible(); }, 2000));
            ASSERT_TRUE(ClickMenuPath(window->mainMenu(), kCmdNewExpense));
        },
        [&](QWidget& editor) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            QLineEdit* vendor = child<QLineEdit>(&editor, "vendorEdit");
            QLineEdit* amount = child<QLineEdit>(&editor, "amountEdit");
            QComboBox* category = child<QComboBox>(&editor, "fieldOneBox");
            ASSERT_TRUE(vendor && amount && category);
            // The editor opens on the amount with its "0.00" selected: the keys type over it.
            ASSERT_EQ(amount->selectedText(), amount->text());
            // The keys 1, 2, point, 5 and 0 must give exactly "12.50"; had the selection been
            // lost, digits of the old "0.00" would still be there.
            for (const char* key : { "keypadKey1", "keypadKey2", "keypadKeyPoint", "keypadKey5", "keypadKey0" }) {
                QPushButton* button = child<QPushButton>(&editor, key);
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
                QTest::qWait(5);
            }
            EXPECT_EQ(amount->text(), QStringLiteral("12.50"));
            QTest::mouseClick(vendor, Qt::LeftButton);
            // Selecting everything makes the typed name replace whatever the field holds. No date
            // is entered, so the expense keeps the one the editor proposes.
            vendor->selectAll();
            QTest::keyClicks(vendor, QStringLiteral("Harbour Ferry"));
            category->setCurrentIndex(category->findText(QStringLiteral("Travel")));
            QTest::mouseClick(child<QPushButton>(&editor, "submitKey"), Qt::LeftButton);
        });
    EXPECT_TRUE(prompt.shown().isEmpty());

    ASSERT_EQ(list().count(), 4u);
    const QStringList vendors = listedVendors();
    ASSERT_TRUE(vendors.contains(QStringLiteral("Harbour Ferry")));
    // The vendors were collected in list order, so this index also serves as the entry's index in
    // the list and as its row in the view.
    const int row = vendors.indexOf(QStringLiteral("Harbour Ferry"));
    EXPECT_EQ(list().entry(row)->amountWhole, 12);
    EXPECT_EQ(list().entry(row)->amountHundredths, 50);
    EXPECT_EQ(RecordText(list().entry(row)->field1), QStringLiteral("Travel"));
    // The new expense ends up as the only selected row.
    EXPECT_EQ(window->listView()->selectedRows(), QList<int>({ row }));
    // 73.00 + 12.50 = 85.50.
    EXPECT_EQ(totalShown(), QStringLiteral("Total: $85.50"));

    QTest::mouseClick(child<QWidget>(window, "sortButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->toolbar()->sortMenu()->isVisible(); }, 2000));
    ASSERT_TRUE(ClickMenuPath(window->toolbar()->sortMenu(), kCmdSortByAmount));
    // Largest amount first: 45, 20, 12.50, 8.
    EXPECT_EQ(listedVendors(),
        QStringList({ QStringLiteral("Airport Parking"), QStringLiteral("Bookshop"), QStringLiteral("Harbour Ferry"),
            QStringLiteral("Corner Cafe") }));

    QTest::mouseClick(child<QWidget>(window, "filterButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->toolbar()->filterMenu()->isVisible(); }, 2000));
    ASSERT_TRUE(ClickMenuPath(window->toolbar()->filterMenu(), kCmdFilterToday));
    // The ferry passes the filter although no date was typed, which shows that it was dated on the
    // fixed day. The order by amount holds under the filter: 12.50 before 8, together 20.50.
    EXPECT_EQ(listedVendors(), QStringList({ QStringLiteral("Harbour Ferry"), QStringLiteral("Corner Cafe") }));
    EXPECT_EQ(totalShown(), QStringLiteral("Total: $20.50"));

    QTest::mouseClick(menuKey, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->mainMenu()->isVisible(); }, 2000));
    ASSERT_TRUE(ClickMenuPath(window->mainMenu(), kCmdPdfView));
    // Exactly one document was handed to the viewer. Its file is read back, and the leading
    // "%PDF-" marks it as a PDF.
    ASSERT_EQ(viewer.opened.size(), 1);
    const QByteArray pdf = ReadFileBytes(viewer.opened.first().toLocalFile());
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(prompt.shown().isEmpty());

    QTest::mouseClick(child<QPushButton>(window, "quitKey"), Qt::LeftButton);
    // Quitting hides the window, but the program object lives until TearDown(), so the pointer can
    // still be asked.
    EXPECT_FALSE(window->isVisible());
    std::uint32_t sort = 0, ascending = 0, filter = 0;
    // Read back from the settings store rather than from the window, to show that the choices made
    // in the toolbar were saved and outlast the session.
    ASSERT_GE(ReadNumber(SettingId::SortCriteriaDefault, sort), 0);
    ASSERT_GE(ReadNumber(SettingId::SortCriteriaAscending, ascending), 0);
    ASSERT_GE(ReadNumber(SettingId::FilterCriteriaDefault, filter), 0);
    EXPECT_EQ(sort, kSortByAmount);
    // The value 1 goes with the largest-first order seen above.
    EXPECT_EQ(ascending, 1u);
    EXPECT_EQ(filter, kFilterToday);
}

// Another program adds an expense while the window runs: fendrix-cli itself, on the same data
// folder and settings.
TEST_F(EndToEndTest, AnExpenseAddedWithFendrixCliShowsInTheRunningWindow)
{
    // Dated the 20th, one day before the expense added below, so that the newcomer has to appear
    // above it.
    storeExpense(1, QStringLiteral("Corner Cafe"), 20, 8);
    startUp();
    ASSERT_EQ(listedVendors(), QStringList { QStringLiteral("Corner Cafe") });

    QProcess cli;
    // Starts from this process's own environment, so the child inherits the rest of its variables.
    // LC_ALL would outrank LANG, so it is removed for the language set here to count.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.remove(QStringLiteral("LC_ALL"));
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(FDX_CLI_PATH), { "add", "--vendor", "Harbour Ferry", "--amount", "12.50", "--date", "2026-12-21" });
    // Blocks until the tool has ended, for up to a minute. The window's event loop does not run
    // meanwhile, so the list takes up the new file only during the wait that follows.
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    // Newest first.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return listedVendors() == QStringList { QStringLiteral("Harbour Ferry"), QStringLiteral("Corner Cafe") };
        },
        2000))
        << listedVendors().join(QLatin1Char(',')).toStdString();
    // 8.00 + 12.50 = 20.50: the total follows the new file as the list does, and no message box
    // was needed.
    EXPECT_EQ(totalShown(), QStringLiteral("Total: $20.50"));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

} // namespace
} // namespace fdx::test
