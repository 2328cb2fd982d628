/*
 * Drives the main window together with a test service library that the real loader starts, and
 * checks what a recognition result changes. A test stores records, opens the window, waits for the
 * service's loop to start and then has the service send a result text for an expense id. The call
 * can only be answered while the GUI thread runs events, so the helpers wait with QTest::qWaitFor
 * and compare the number of results before and after. The outcome is then looked for in the
 * collection, the record files, the list, the total and the prompts shown.
 */
#include "app/ExpenseListView.h"
#include "app/MainToolbar.h"
#include "app/TotalButton.h"
#include "app/tests/MainWindowFixture.h"
#include "core/RecordFile.h"
#include "sync/GuiThreadGate.h"
#include "sync/SyncServiceLoader.h"
#include "sync/tests/TestServiceLibrary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <cstring>
#include <string>

namespace fdx {
namespace {

using test::MakeRecord;

// Holds an ID and a category that must not end up in a listed record, next to the fields that
// must. The two-digit year 09 has to come out as 2009, as the message below spells it.
const std::string kRecognised = "<ExpenseID>5</ExpenseID><ExpenseDate>3/15/09</ExpenseDate><ExpenseAmount>12.50</ExpenseAmount>"
                                "<ExpenseVendor>Cafe Rouge</ExpenseVendor><ExpenseCategory>Ignored</ExpenseCategory>";
const QString kRecognisedMessage
    = QStringLiteral("Receipt details recognized:\r\nVendor: Cafe Rouge\r\nAmount: 12.50\r\nDate: 03/15/2009");

// Works on its own copy and returns it marked as waiting for recognition. The category Meals is
// there so that a test can tell whether the result's category has overwritten the user's.
ExpenseRecord Pending(ExpenseRecord record)
{
    record.flags |= kFlagRecognitionPending;
    SetRecordText(record.field1, u"Meals");
    return record;
}

// The window over the test service, which the real loader finds in its folder and starts.
class RecognitionWindowTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        ASSERT_TRUE(service.complete());
        // Has to come before open(), which is when the loader looks for a service; the folder is
        // the one of the "equal" library that the service member controls.
        SetSyncServiceFolders({ test::TestServiceFolder("equal") });
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the service is stopped first, then the folder list is emptied,
        // and the base fixture is torn down last.
        service.stop();
        SetSyncServiceFolders({});
        test::MainWindowTest::TearDown();
    }

    void openWithService()
    {
        // The count is taken before opening, so the wait is for the loop that this opening starts
        // and not for an earlier one. A failed ASSERT here leaves only this helper; the calling
        // test goes on.
        const int before = service.loopsStarted();
        open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.loopsStarted() > before; }, 5000));
    }

    // Sends the text as the service does and runs the window until the service has its answer.
    FdxResult apply(const ExpenseId& id, const std::string& text)
    {
        // The number of results so far is also the index of the next one: with one result already
        // there, before is 1 and result(1) is the answer to this call.
        const int before = service.results(nullptr, 0);
        FdxExpenseId wire;
        // The service's interface has an id type of its own, so the bytes are copied across. The
        // size is that of the wire type, and both types must have the same layout.
        std::memcpy(&wire, &id, sizeof wire);
        service.send(&wire, text.c_str());
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The wait also runs the events that let the GUI thread carry out the call.
        EXPECT_TRUE(QTest::qWaitFor([&] { return service.results(nullptr, 0) > before; }, 5000));
        return service.result(before);
    }

    ExpenseRecord* find(std::uint32_t n)
    {
        ExpenseRecord* record = nullptr;
        // A failed lookup becomes nullptr, so tests can check for absence as well as read the
        // record.
        return SUCCEEDED(collection.FindRecordById(test::IdNumber(n), record)) ? record : nullptr;
    }

    QString pathOf(std::uint32_t n)
    {
        QString path;
        EXPECT_GE(RecordPathFor(test::IdNumber(n), path), 0);
        return path;
    }

    QPoint rowCentre(std::uint32_t n) const
    {
        ExpenseListView* view = window->listView();
        // The rectangle is in viewport coordinates, which is why the tests click on the list's
        // viewport() and not on the view itself.
        return view->visualRect(view->model()->index(list.PositionOf(test::IdNumber(n)), 0)).center();
    }

    QString totalShown() const
    {
        // Grabbing renders the button first, so that the text read next comes from a current
        // painting.
        window->toolbar()->totalButton()->grab();
        return window->toolbar()->totalButton()->drawnText();
    }

    void expectMessage(const QString& text)
    {
        // Exactly one prompt may have been shown since the test began, so this can serve only
        // before a second message appears. The ASSERT also keeps the lines below from indexing an
        // empty list.
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, text);
        EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Message"));
        EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Information);
    }

    test::TestServiceControls service { "equal" };
};

TEST_F(RecognitionWindowTest, AResultForAListedExpenseIsStoredListedAndAnnounced)
{
    addStored(Pending(MakeRecord(1, QStringLiteral("Receipt"), 2026, 12, 20, 1)));
    addStored(MakeRecord(2, QStringLiteral("Bakery"), 2026, 12, 21, 3));
    openWithService();
    // The two amounts, 1 and 3, make 4.00. Once the first has become 12.50 the total has to be
    // 15.50.
    ASSERT_EQ(totalShown(), QStringLiteral("Total: $4.00"));

    EXPECT_EQ(apply(test::IdNumber(1), kRecognised), FDX_S_OK);
    const ExpenseRecord* updated = find(1);
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(RecordText(updated->vendor), QStringLiteral("Cafe Rouge"));
    EXPECT_EQ(updated->amountWhole, 12);
    EXPECT_EQ(updated->amountHundredths, 50);
    EXPECT_EQ(updated->date.year, 2009);
    EXPECT_EQ(updated->date.month, 3);
    EXPECT_EQ(updated->date.day, 15);
    EXPECT_EQ(updated->flags & kFlagRecognitionPending, 0u);
    EXPECT_EQ(RecordText(updated->field1), QStringLiteral("Meals")) << "the category is the user's";
    // The text carries the ID 5, yet an expense that was already listed keeps its own service
    // number.
    EXPECT_EQ(updated->serviceNumber, 0u);
    ExpenseRecord stored = ZeroedRecord();
    ASSERT_GE(ReadExpenseRecord(pathOf(1), stored), 0);
    // Compares whole records byte for byte, so a field changed in memory but not written, or the
    // other way round, fails here even if no line above names it.
    EXPECT_EQ(std::memcmp(&stored, updated, sizeof stored), 0);

    // Newest first: the recognised date moved the row to the bottom.
    EXPECT_EQ(listedVendors(), (QStringList { "Bakery", "Cafe Rouge" }));
    EXPECT_EQ(window->listView()->model()->rowCount(), 2);
    EXPECT_EQ(totalShown(), QStringLiteral("Total: $15.50"));
    expectMessage(kRecognisedMessage);
}

TEST_F(RecognitionWindowTest, AResultForTheExpenseInTheEditorFillsAndUnlocksItsFields)
{
    addStored(Pending(MakeRecord(1, QStringLiteral("Receipt"), 2026, 12, 20, 1)));
    openWithService();
    // Starts as a failure, so the check after the dialog also fails if the editor never opened and
    // the lambda did not run.
    FdxResult result = FDX_E_FAIL;
    test::ClickIntoDialog([&] { QTest::mouseClick(window->listView()->viewport(), Qt::LeftButton, {}, rowCentre(1)); },
        [&](QWidget& editor) {
            auto* vendor = editor.findChild<QLineEdit*>(QStringLiteral("vendorEdit"));
            auto* amount = editor.findChild<QLineEdit*>(QStringLiteral("amountEdit"));
            auto* currency = editor.findChild<QComboBox*>(QStringLiteral("currencyBox"));
            auto* date = editor.findChild<QDateEdit*>(QStringLiteral("dateEdit"));
            ASSERT_FALSE(vendor->isEnabled()) << "the receipt waits for recognition";
            auto* description = editor.findChild<QWidget*>(QStringLiteral("descriptionEdit"));
            // Only the fields that recognition fills are locked; the description stays open to the
            // user meanwhile.
            ASSERT_TRUE(description->isEnabled());

            // Sent while the editor is open, so the answer has to arrive through events run inside
            // this lambda.
            result = apply(test::IdNumber(1), kRecognised);
            EXPECT_EQ(vendor->text(), QStringLiteral("Cafe Rouge"));
            EXPECT_EQ(amount->text(), QStringLiteral("12.50"));
            EXPECT_EQ(date->date(), QDate(2009, 3, 15));
            for (QWidget* field : { static_cast<QWidget*>(vendor), static_cast<QWidget*>(amount), static_cast<QWidget*>(currency),
                     static_cast<QWidget*>(date) })
                EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
            expectMessage(kRecognisedMessage);
            // Submit keeps what was recognised: the date field shows it too.
            QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("submitKey")), Qt::LeftButton);
        });
    EXPECT_EQ(result, FDX_S_OK);
    ExpenseRecord stored = ZeroedRecord();
    ASSERT_GE(ReadExpenseRecord(pathOf(1), stored), 0);
    EXPECT_EQ(RecordText(stored.vendor), QStringLiteral("Cafe Rouge"));
    EXPECT_EQ(stored.amountWhole, 12);
    EXPECT_EQ(stored.date.year, 2009);
    EXPECT_EQ(stored.date.month, 3);
    EXPECT_EQ(stored.date.day, 15);
    EXPECT_EQ(stored.flags & kFlagRecognitionPending, 0u);
}

TEST_F(RecognitionWindowTest, AResultForADeletedExpenseAddsARowThatIsNotStored)
{
    addStored(MakeRecord(2, QStringLiteral("Bakery"), 2026, 12, 21, 3));
    openWithService();
    // The file names before the result; the same list afterwards shows that the added row has
    // written no file.
    const QStringList before = QDir(dataFolder()).entryList(QDir::Files);

    EXPECT_EQ(apply(test::IdNumber(1), kRecognised), FDX_S_OK);
    EXPECT_EQ(listedVendors(), (QStringList { "Bakery", "Cafe Rouge" }));
    EXPECT_EQ(window->listView()->model()->rowCount(), 2);
    EXPECT_EQ(collection.count(), 2u);
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), before);
    expectMessage(kRecognisedMessage);

    EXPECT_EQ(find(1), nullptr) << "the new row has an id of its own";
    // Index 1 is the new row: its date in 2009 sorts it below the Bakery of 2026.
    const ExpenseId added = list.entry(1)->id;
    EXPECT_FALSE(added == ExpenseId());

    // A second result for the expense that went adds another row; neither takes the other's id.
    EXPECT_EQ(apply(test::IdNumber(1), kRecognised), FDX_S_OK);
    ASSERT_EQ(list.count(), 3u);
    // Both rows come from the same text and the same sent id, so only ids created for each row can
    // differ.
    EXPECT_FALSE(list.entry(1)->id == list.entry(2)->id);

    // Saved from the editor, a row is stored as a record that loads again.
    const QPoint row = window->listView()->visualRect(window->listView()->model()->index(list.PositionOf(added), 0)).center();
    test::ClickIntoDialog([&] { QTest::mouseClick(window->listView()->viewport(), Qt::LeftButton, {}, row); },
        [](QWidget& editor) { QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("submitKey")), Qt::LeftButton); });
    QString path;
    ASSERT_GE(RecordPathFor(added, path), 0);
    ExpenseRecord stored = ZeroedRecord();
    ASSERT_GE(ReadExpenseRecord(path, stored), 0);
    EXPECT_EQ(stored.id, added);
    // A row that was never stored must have gained a complete header by the time it is saved, or
    // it could not be read back.
    EXPECT_EQ(stored.headerSize, kRecordHeaderSize);
    EXPECT_EQ(RecordText(stored.vendor), QStringLiteral("Cafe Rouge"));
    EXPECT_EQ(stored.amountWhole, 12);
}

TEST_F(RecognitionWindowTest, AFailedWriteChangesAndShowsNothing)
{
    addStored(Pending(MakeRecord(1, QStringLiteral("Receipt"), 2026, 12, 20, 1)));
    openWithService();
    // A folder where the record file was: the stored receipt cannot be read, so nothing is written.
    ASSERT_TRUE(QFile::remove(pathOf(1)));
    ASSERT_TRUE(QDir().mkdir(pathOf(1)));
    // A copy and not the pointer, since the comparison would otherwise set the record against
    // itself.
    const ExpenseRecord before = *find(1);

    EXPECT_EQ(apply(test::IdNumber(1), kRecognised), FDX_E_FAIL);
    EXPECT_EQ(std::memcmp(find(1), &before, sizeof before), 0);
    EXPECT_EQ(listedVendors(), QStringList { "Receipt" });
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(RecognitionWindowTest, AResultThatDoesNotParseChangesAndShowsNothing)
{
    addStored(Pending(MakeRecord(1, QStringLiteral("Receipt"), 2026, 12, 20, 1)));
    openWithService();
    const ExpenseRecord before = *find(1);
    // An amount without a vendor fails the parse, so the pending flag and every other byte of the
    // record must stay as they were.
    EXPECT_EQ(apply(test::IdNumber(1), "<ExpenseAmount>12.50</ExpenseAmount>"), FDX_E_FAIL);
    EXPECT_EQ(std::memcmp(find(1), &before, sizeof before), 0);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// A command may keep rows and records across its question or dialog; a result waits until it
// has ended. The editor is the one modal window a result may arrive under.
TEST_F(RecognitionWindowTest, AResultWaitsWhileAnotherModalWindowIsOpen)
{
    addStored(Pending(MakeRecord(1, QStringLiteral("Receipt"), 2026, 12, 20, 1)));
    openWithService();
    FdxExpenseId wire;
    const ExpenseId id = test::IdNumber(1);
    std::memcpy(&wire, &id, sizeof wire);
    test::ClickIntoDialog([this] { clickMenuCommand(kCmdAbout); },
        [&](QWidget&) {
            service.send(&wire, kRecognised.c_str());
            // Ten retry periods with events running: the gate has had its chances to let the call
            // through, and the service must still be without an answer.
            QTest::qWait(10 * kGateRetryMilliseconds);
            EXPECT_EQ(service.results(nullptr, 0), 0);
            EXPECT_EQ(RecordText(find(1)->vendor), QStringLiteral("Receipt"));
        });
    // The held call is not lost: the same single send is answered after the dialog, with no second
    // one needed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.results(nullptr, 0) == 1; }, 5000));
    EXPECT_EQ(service.result(0), FDX_S_OK);
    EXPECT_EQ(RecordText(find(1)->vendor), QStringLiteral("Cafe Rouge"));
}

// Closing lets a call that waits for the window go, so the service's thread never holds up
// the end of the program, and every later call fails.
TEST_F(RecognitionWindowTest, ACallWaitingWhenTheWindowClosesFails)
{
    addStored(Pending(MakeRecord(1, QStringLiteral("Receipt"), 2026, 12, 20, 1)));
    openWithService();
    const int before = service.results(nullptr, 0);
    FdxExpenseId wire;
    const ExpenseId id = test::IdNumber(1);
    std::memcpy(&wire, &id, sizeof wire);
    // Queued while the GUI thread runs no events, then the window closes.
    service.send(&wire, kRecognised.c_str());
    // qSleep blocks without running events, unlike qWait, which would let the result be applied
    // before the window closes.
    QTest::qSleep(100);
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.results(nullptr, 0) > before; }, 5000));
    EXPECT_EQ(service.result(before), FDX_E_FAIL);
    EXPECT_EQ(RecordText(find(1)->vendor), QStringLiteral("Receipt"));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

} // namespace
} // namespace fdx
