#include "app/DataFolderWatcher.h"

#include "app/ExpenseListView.h"
#include "app/MainToolbar.h"
#include "app/TotalButton.h"
#include "app/tests/MainWindowFixture.h"
#include "core/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace fdx {
namespace {

using test::IdNumber;
using test::MakeRecord;
using test::RecordBytes;

// The window over a data folder read as at start-up, while other programs change the folder.
class DataFolderWatcherTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // By date, newest first.
        ASSERT_GE(WriteNumber(SettingId::SortCriteriaDefault, kSortByDate), 0);
        ASSERT_GE(WriteNumber(SettingId::SortCriteriaAscending, 1), 0);
    }

    static QString pathOf(std::uint32_t n)
    {
        QString path;
        EXPECT_GE(RecordPathFor(IdNumber(n), path), 0);
        return path;
    }

    // As fendrix-cli writes: a new file renamed over the old one.
    static void writeOutside(ExpenseRecord record) { ASSERT_GE(WriteExpenseRecord(record), 0); }

    void loadAndOpen(std::initializer_list<ExpenseRecord> records)
    {
        for (const ExpenseRecord& record : records)
            writeOutside(record);
        ASSERT_GE(collection.LoadAllRecords(), 0);
        open();
        rescans = std::make_unique<QSignalSpy>(window->folderWatcher(), &DataFolderWatcher::rescanned);
    }

    int rowOf(const QString& vendor) const { return static_cast<int>(listedVendors().indexOf(vendor)); }

    QPoint rowCentre(const QString& vendor) const
    {
        ExpenseListView* view = window->listView();
        return view->visualRect(view->model()->index(rowOf(vendor), 0)).center();
    }

    QString totalShown() const
    {
        window->toolbar()->totalButton()->grab();
        return window->toolbar()->totalButton()->drawnText();
    }

    QStringList selectedVendors() const
    {
        QStringList vendors;
        for (const int row : window->listView()->selectedRows())
            vendors.append(RecordText(list.entry(static_cast<std::uint32_t>(row))->vendor));
        return vendors;
    }

    const ExpenseRecord* find(std::uint32_t n) const
    {
        ExpenseRecord* record = nullptr;
        return collection.FindRecordById(IdNumber(n), record) >= 0 ? record : nullptr;
    }

    // Lets every change made so far reach the watcher and be taken up.
    void settle()
    {
        QTest::qWait(50);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->folderWatcher()->pending(); }, 3000));
    }

    template <typename Condition>
    static bool within2s(Condition condition)
    {
        return QTest::qWaitFor(condition, 2000);
    }

    std::unique_ptr<QSignalSpy> rescans;
};

TEST_F(DataFolderWatcherTest, NewChangedAndRemovedFilesAreListedAndTheSelectionFollowsItsExpenses)
{
    loadAndOpen({ MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5), MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 2, 6),
        MakeRecord(3, QStringLiteral("Mango"), 2026, 12, 3, 7), MakeRecord(4, QStringLiteral("Plum"), 2026, 12, 4, 8) });
    ASSERT_EQ(listedVendors(), (QStringList { "Plum", "Mango", "Kiwi", "Apple" }));
    EXPECT_EQ(totalShown(), QStringLiteral("Total: $26.00"));
    ExpenseListView* view = window->listView();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(selectedVendors(), (QStringList { "Mango", "Kiwi" }));

    // A copy made outside and copied in, as a sync tool does; a rewrite in place, as a script
    // does; a removal.
    const QString outside = root() + QStringLiteral("/banana.xp2");
    test::WriteFileBytes(outside, RecordBytes(MakeRecord(5, QStringLiteral("Banana"), 2026, 12, 10, 1)));
    ASSERT_TRUE(QFile::copy(outside, pathOf(5)));
    test::WriteFileBytes(pathOf(2), RecordBytes(MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 2, 60)));
    ASSERT_TRUE(QFile::remove(pathOf(1)));

    ASSERT_TRUE(within2s([this] {
        return listedVendors() == QStringList { "Banana", "Plum", "Mango", "Kiwi" };
    })) << listedVendors().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(within2s([this] { return find(2)->amountWhole == 60; }));
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_EQ(totalShown(), QStringLiteral("Total: $76.00"));
    EXPECT_EQ(selectedVendors(), (QStringList { "Mango", "Kiwi" }));
    EXPECT_EQ(find(1), nullptr);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// The editor writes the record the list already holds, so the rescan its write brings finds
// nothing to show: the rows are not made anew and the selection stays where it is.
TEST_F(DataFolderWatcherTest, TheProgramsOwnSubmitChangesNothingInTheList)
{
    loadAndOpen(
        { MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5), MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 2, 6) });
    settle();
    const qsizetype before = rescans->count();
    test::ClickIntoDialog([&] { QTest::mouseClick(window->listView()->viewport(), Qt::LeftButton, {}, rowCentre("Apple")); },
        [](QWidget& editor) {
            test::TypeVendor(editor, QStringLiteral("Apricot"));
            QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("submitKey")), Qt::LeftButton);
        });
    ASSERT_EQ(listedVendors(), (QStringList { "Kiwi", "Apricot" }));
    ASSERT_EQ(selectedVendors(), QStringList { "Apricot" });
    const QSignalSpy resets(window->listView()->model(), &QAbstractItemModel::modelReset);

    settle();
    EXPECT_GT(rescans->count(), before) << "the write was looked at";
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(listedVendors(), (QStringList { "Kiwi", "Apricot" }));
    EXPECT_EQ(selectedVendors(), QStringList { "Apricot" });
    EXPECT_EQ(window->listView()->currentRow(), 1);
}

// While the editor is open, other expenses follow their files; the edited one keeps the
// version the editor shows until the editor closes. Cancel then shows the file's version;
// Submit stores the user's, over it.
TEST_F(DataFolderWatcherTest, TheExpenseInTheEditorTakesUpItsFileOnlyOnceTheEditorHasClosed)
{
    const struct {
        const char* key;
        QString vendor;
        std::int32_t amount;
    } cases[] = {
        { "cancelKey", QStringLiteral("Apple"), 99 },
        { "submitKey", QStringLiteral("Apricot"), 5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        window.reset();
        QDir(dataFolder()).removeRecursively();
        loadAndOpen(
            { MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5), MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 2, 6) });
        test::ClickIntoDialog([&] { QTest::mouseClick(window->listView()->viewport(), Qt::LeftButton, {}, rowCentre("Apple")); },
            [&](QWidget& editor) {
                writeOutside(MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 99));
                writeOutside(MakeRecord(3, QStringLiteral("Banana"), 2026, 12, 10, 1));
                EXPECT_TRUE(within2s([this] { return listedVendors() == QStringList { "Banana", "Kiwi", "Apple" }; }));
                settle();
                EXPECT_EQ(find(1)->amountWhole, 5);
                if (c.vendor != QStringLiteral("Apple"))
                    test::TypeVendor(editor, c.vendor);
                QTest::mouseClick(editor.findChild<QPushButton*>(QLatin1String(c.key)), Qt::LeftButton);
            });
        settle();
        EXPECT_EQ(find(1)->amountWhole, c.amount);
        EXPECT_EQ(listedVendors(), (QStringList { "Banana", "Kiwi", c.vendor }));
        EXPECT_EQ(selectedVendors(), QStringList { c.vendor });
        ExpenseRecord stored = ZeroedRecord();
        ASSERT_GE(ReadExpenseRecord(pathOf(1), stored), 0);
        EXPECT_EQ(RecordText(stored.vendor), c.vendor);
        EXPECT_EQ(stored.amountWhole, c.amount);
    }
}

// Any other modal window may belong to a command that holds rows and records across it.
TEST_F(DataFolderWatcherTest, ChangesWaitWhileAnotherModalWindowIsOpen)
{
    loadAndOpen({ MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5) });
    test::ClickIntoDialog([this] { clickMenuCommand(kCmdAbout); },
        [&](QWidget&) {
            writeOutside(MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 2, 6));
            QTest::qWait(4 * DataFolderWatcher::kSettleMilliseconds);
            EXPECT_TRUE(window->folderWatcher()->pending());
            EXPECT_EQ(listedVendors(), QStringList { "Apple" });
        });
    EXPECT_TRUE(within2s([this] { return listedVendors() == QStringList { "Kiwi", "Apple" }; }));
}

// Rows that moved under the pen would turn a tap into one on another expense.
TEST_F(DataFolderWatcherTest, ChangesWaitWhileThePenIsOnTheList)
{
    loadAndOpen({ MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5) });
    settle();
    QWidget* viewport = window->listView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, rowCentre("Apple"));
    writeOutside(MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 2, 6));
    QTest::qWait(4 * DataFolderWatcher::kSettleMilliseconds);
    EXPECT_TRUE(window->folderWatcher()->pending());
    EXPECT_EQ(listedVendors(), QStringList { "Apple" });
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCentre("Apple"));
    // The press was held long enough to open the row's menu.
    window->findChild<QMenu*>(QStringLiteral("listContextMenu"))->hide();
    EXPECT_TRUE(within2s([this] { return listedVendors() == QStringList { "Kiwi", "Apple" }; }));
    EXPECT_EQ(selectedVendors(), QStringList { "Apple" });
}

// Only the file's own watch sees a rewrite in place, which leaves the folder as it was; a file
// put in place by a rename is another file, watched anew.
TEST_F(DataFolderWatcherTest, AFileThatCannotBeReadKeepsItsExpenseAndSaysSo)
{
    loadAndOpen(
        { MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 4), MakeRecord(2, QStringLiteral("Kiwi"), 2026, 12, 2, 6) });
    writeOutside(MakeRecord(1, QStringLiteral("Apple"), 2026, 12, 1, 5));
    ASSERT_TRUE(within2s([this] { return find(1)->amountWhole == 5; }));
    settle();
    testing::internal::CaptureStderr();
    test::WriteFileBytes(pathOf(1), QByteArray(40, 'x'));
    settle();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Skipping record file " + pathOf(1).toStdString() + ": it ends inside its header"), std::string::npos)
        << messages;
    EXPECT_EQ(listedVendors(), (QStringList { "Kiwi", "Apple" }));
    EXPECT_EQ(find(1)->amountWhole, 5);
}

} // namespace
} // namespace fdx
