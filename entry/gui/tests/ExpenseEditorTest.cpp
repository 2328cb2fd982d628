/*
 * Drives the expense editor dialog as a person would and checks what Submit, Cancel and failures
 * leave behind in the caller's record, its file, the remembered lists and the exchange rates. A
 * test stores a record and hands run() a lambda that works the open dialog; the key pressed last
 * in it ends the editing, and run() then returns the result to check. Where messages matter, a
 * RecordingPrompt created before run() collects them and answers questions from its queue.
 */
#include "entry/gui/ExpenseEditor.h"

#include "entry/gui/tests/EditorTest.h"

#include "core/ExpenseStore.h"
#include "settings/ExchangeRates.h"
#include "settings/ValueLists.h"
#include "tests/fixtures/RecordingPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fdx {
namespace {

using test::MakeRecord;
using test::RecordBytes;
using test::RecordingPrompt;

using ExpenseEditorTest = test::EditorTest;

TEST_F(ExpenseEditorTest, CancelLeavesTheRecordAndItsFileAsTheyWere)
{
    ExpenseRecord record = store(MakeRecord(1, u"Hotel"_qs, 2026, 12, 3, 99, 10));
    const ExpenseRecord before = record;
    const QByteArray fileBefore = fileBytes(record.id);
    RecordingPrompt prompt;
    const HRESULT result = run(record, [](ExpenseEditorDialog& dialog) {
        dialog.vendorField()->setText(u"Changed"_qs);
        dialog.amountField()->setText(u"1.00"_qs);
        press(&dialog, "cancelKey");
    });
    // S_OK is zero too, so the result alone does not tell Cancel from Submit. The byte comparisons
    // below carry the test: neither the caller's record nor the file may show the edits.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(RecordBytes(record), RecordBytes(before));
    EXPECT_EQ(fileBytes(record.id), fileBefore);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(ExpenseEditorTest, EscapeAndACloseRequestKeepTheEditorOpenWithItsEdits)
{
    ExpenseRecord record = store(MakeRecord(7, u"Hotel"_qs, 2026, 12, 3, 99, 10));
    RecordingPrompt prompt;
    const HRESULT result = run(record, [](ExpenseEditorDialog& dialog) {
        QTest::mouseClick(dialog.vendorField(), Qt::LeftButton);
        // Selecting everything first makes the typed letters replace "Hotel" instead of going in
        // at the clicked spot.
        dialog.vendorField()->selectAll();
        QTest::keyClicks(dialog.vendorField(), u"Harbour Hotel"_qs);
        QTest::keyClick(dialog.vendorField(), Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Escape";
        // close() returns false when the dialog refuses the close event. Escape is tried
        // separately because QDialog handles that key through reject(), not through a close
        // request.
        EXPECT_FALSE(dialog.close());
        EXPECT_TRUE(dialog.isVisible()) << "close request";
        EXPECT_EQ(dialog.vendorField()->text(), u"Harbour Hotel"_qs);
        press(&dialog, "submitKey");
    });
    EXPECT_EQ(result, S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(RecordText(stored(record.id).vendor), u"Harbour Hotel"_qs);
}

TEST_F(ExpenseEditorTest, SubmitStoresTheRecordAndRemembersTheFieldTexts)
{
    ExpenseRecord record = store(MakeRecord(2, u"[T.B.D.]"_qs));
    RecordingPrompt prompt;
    const HRESULT result = run(record, [](ExpenseEditorDialog& dialog) {
        dialog.vendorField()->setText(u"Grand Hotel"_qs);
        dialog.amountField()->setText(u"120.5"_qs);
        dialog.fieldOneBox()->setEditText(u"Lodging"_qs);
        dialog.fieldTwoBox()->setEditText(u"Conference"_qs);
        press(&dialog, "submitKey");
    });
    EXPECT_EQ(result, S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(RecordText(record.vendor), u"Grand Hotel"_qs);
    // One decimal digit counts as tenths: "120.5" has to become 120 and 50 hundredths, not 5.
    EXPECT_EQ(record.amountWhole, 120);
    EXPECT_EQ(record.amountHundredths, 50);
    EXPECT_EQ(RecordText(record.description), QString());
    // run() updates the caller's record in place, and the file must hold the same bytes, so
    // neither copy is stale after Submit.
    EXPECT_EQ(RecordBytes(stored(record.id)), RecordBytes(record));

    QStringList categories;
    ASSERT_EQ(ReadCategories(categories), S_OK);
    // A submitted text goes to the head of its list, hence the check of first() and not merely of
    // presence.
    EXPECT_EQ(categories.first(), u"Lodging"_qs);
    QStringList types;
    ASSERT_EQ(ReadTypes(types), S_OK);
    EXPECT_EQ(types.first(), u"Conference"_qs);
}

TEST_F(ExpenseEditorTest, ADeclinedConversionKeepsTheEditorOpenWithTheAmountAsTyped)
{
    ASSERT_EQ(SetExchangeRate(u"EUR", u"USD", u"1.35"), S_OK);
    ExpenseRecord record = store(MakeRecord(3, u"Museum"_qs, 2026, 12, 5, 4, 0));
    const QByteArray fileBefore = fileBytes(record.id);
    RecordingPrompt prompt;
    // Only the No is queued up front. The Yes is added inside the lambda, after the first try has
    // been checked, so each Submit meets its own answer.
    prompt.queueAnswer(false);
    const HRESULT result = run(record, [&prompt](ExpenseEditorDialog& dialog) {
        dialog.amountField()->setText(u"10.00"_qs);
        dialog.currencyBox()->setEditText(u"EUR"_qs);
        press(&dialog, "submitKey");
        EXPECT_TRUE(dialog.isVisible());
        // The field must keep the typed amount, because the second Submit converts from it again.
        // Had it been overwritten with 13.50, the retry would convert twice and give about 18.22.
        EXPECT_EQ(dialog.amountField()->text(), u"10.00"_qs);
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].title, u"Conversion"_qs);
        // A second try with Yes stores the converted amount.
        prompt.queueAnswer(true);
        press(&dialog, "submitKey");
    });
    EXPECT_EQ(result, S_OK);
    // 10.00 EUR at 1.35 is 13.50 USD, stored as 13 whole and 50 hundredths.
    EXPECT_EQ(record.amountWhole, 13);
    EXPECT_EQ(record.amountHundredths, 50);
    EXPECT_NE(fileBytes(record.id), fileBefore);
    EXPECT_EQ(stored(record.id).amountWhole, 13);
}

TEST_F(ExpenseEditorTest, ARateSheetClosedWithoutARateStoresNoneAndAsksAgain)
{
    ExpenseRecord record = store(MakeRecord(8, u"Pub"_qs, 2026, 12, 5, 4, 0));
    const QByteArray fileBefore = fileBytes(record.id);
    RecordingPrompt prompt;
    // Answers are used in order: Yes to the first "Exchange Rate" question opens the settings
    // sheet, and No to the second, asked because the sheet brought no rate, gives up the submit.
    prompt.queueAnswer(true);
    prompt.queueAnswer(false);
    const HRESULT result = run(record, [&prompt](ExpenseEditorDialog& dialog) {
        dialog.amountField()->setText(u"5.00"_qs);
        dialog.currencyBox()->setEditText(u"GBP"_qs);
        bool sheetShown = false;
        // The click that closes the sheet has to be scheduled before Submit is pressed, since
        // press() does not return while the modal sheet is open. The zero timer fires inside the
        // sheet's own event loop, and `sheetShown` is still alive then because this lambda is
        // waiting in press().
        QTimer::singleShot(0, [&sheetShown] {
            auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            sheetShown = sheet && sheet->windowTitle() == u"Fendrix Settings"_qs;
            if (sheet)
                QTest::mouseClick(sheet->findChild<QPushButton*>(u"doneKey"_qs), Qt::LeftButton);
        });
        press(&dialog, "submitKey");
        EXPECT_TRUE(sheetShown);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(prompt.shown().size(), 2);
        for (const RecordingPrompt::Shown& shown : prompt.shown())
            EXPECT_EQ(shown.title, u"Exchange Rate"_qs);
        press(&dialog, "cancelKey");
    });
    EXPECT_EQ(result, 0);
    double rate = 0.0;
    EXPECT_TRUE(FAILED(GetExchangeRate(u"GBP", u"USD", rate))) << "no rate was typed, none is stored";
    EXPECT_EQ(fileBytes(record.id), fileBefore);
}

TEST_F(ExpenseEditorTest, AnInvalidAmountKeepsTheEditorOpen)
{
    ExpenseRecord record = store(MakeRecord(4));
    const ExpenseRecord before = record;
    RecordingPrompt prompt;
    const HRESULT result = run(record, [&prompt](ExpenseEditorDialog& dialog) {
        // An empty amount is refused, not taken as zero. The refusal leaves the dialog open, so
        // the test needs Cancel to get out.
        dialog.amountField()->clear();
        press(&dialog, "submitKey");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].title, u"Failed"_qs);
        press(&dialog, "cancelKey");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(RecordBytes(record), RecordBytes(before));
}

TEST_F(ExpenseEditorTest, ARecordThatCannotBeStoredIsReported)
{
    ExpenseRecord record = store(MakeRecord(5, u"Ferry"_qs));
    QString path;
    ASSERT_EQ(RecordPathFor(record.id, path), S_OK);
    RecordingPrompt prompt;
    const HRESULT result = run(record, [&path](ExpenseEditorDialog& dialog) {
        // The file turned into a folder while the editor was open: the store cannot read it.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkdir(path));
        dialog.vendorField()->setText(u"Night Ferry"_qs);
        press(&dialog, "submitKey");
    });
    // Unlike a bad amount, a failed save ends the editing: no Cancel is pressed, and run() hands
    // back the failure, which as an HRESULT is negative.
    EXPECT_LT(result, 0);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, u"Unable to save expense."_qs);
    EXPECT_EQ(prompt.shown()[0].title, u"Error"_qs);
}

TEST_F(ExpenseEditorTest, TheOpenContextIsKnownOnlyWhileItCanBeReached)
{
    {
        EditorContext prepared;
        PrepareEditorContext(prepared);
        // Preparing a context is enough to make it the open one, before any dialog runs. The inner
        // scope then destroys it, which must also clear the pointer.
        EXPECT_EQ(OpenEditorContext(), &prepared);
    }
    // Prepared for an editor that never ran, then gone: no link may point at it.
    EXPECT_EQ(OpenEditorContext(), nullptr);

    ExpenseRecord record = store(MakeRecord(6));
    EditorContext* during = nullptr;
    EXPECT_EQ(run(record,
                  [&during](ExpenseEditorDialog& dialog) {
                      during = OpenEditorContext();
                      press(&dialog, "cancelKey");
                  }),
        0);
    // By now `during` may point at a context that is gone, so it is only compared with null and
    // never followed.
    EXPECT_NE(during, nullptr);
    EXPECT_EQ(OpenEditorContext(), nullptr);
}

} // namespace
} // namespace fdx
