/*
 * Drives the expense editor's receipt button through a fake file picker and a fake image editor,
 * then checks the record file, the working record in m_context, the button's state and the prompts
 * shown. A test sets pickedFile, editorResult, editorAccepts or editorAction first, because the
 * fakes use them while the click is being handled. The click returns once they have run; the
 * thumbnail comes later, so tests wait for ReceiptShown. Tests built on open() look at the editor
 * directly, while those built on run() act inside a callback that ends by pressing Submit or
 * Cancel.
 */
#include "entry/gui/AddReceipt.h"

#include "core/RecordFile.h"
#include "entry/gui/DeleteReceiptButton.h"
#include "entry/gui/ReceiptButton.h"
#include "entry/gui/RecognitionService.h"
#include "entry/gui/tests/ReceiptActionTest.h"
#include "images/tests/MetadataJpegs.h"
#include "images/tests/TestJpegs.h"
#include "settings/SettingsStore.h"
#include "settings/SyncFlags.h"
#include "tests/fixtures/RecordingPrompt.h"

#include <QLineEdit>
#include <QTest>

#include <turbojpeg.h>

namespace fdx {
namespace {

using test::MakeRecord;
using test::RecordingPrompt;

// Receipts from a file: the source is set to a file, the dialog hands over a path.
class AddReceiptTest : public test::ReceiptActionTest {
protected:
    void SetUp() override
    {
        ReceiptActionTest::SetUp();
        ASSERT_EQ(WriteNumber(SettingId::ReceiptSource, 0), S_OK);
        picture = test::EncodeJpeg(test::QuarteredImage(64, 48), TJSAMP_420);
    }

    // Opens the editor on a newly stored record that has no receipt and waits until the button has
    // settled in ReceiptNone, so a tap that follows means adding one. The wait is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    ExpenseEditorDialog& openWithoutReceipt(std::uint32_t n)
    {
        ExpenseEditorDialog& dialog = open(store(MakeRecord(n)));
        EXPECT_TRUE(waitForState(ReceiptButtonState::ReceiptNone));
        return dialog;
    }

    static void tapReceipt(ExpenseEditorDialog& dialog) { QTest::mouseClick(dialog.receiptButton(), Qt::LeftButton); }

    QByteArray picture;
};

TEST_F(AddReceiptTest, AnAcceptedPictureIsStoredAndItsThumbnailShown)
{
    pickedFile = pictureFile(u"receipt.jpg"_qs, picture);
    ExpenseEditorDialog& dialog = openWithoutReceipt(1);
    RecordingPrompt prompt;
    tapReceipt(dialog);

    EXPECT_EQ(pickerRuns, 1);
    ASSERT_EQ(editorRuns.size(), 1);
    EXPECT_EQ(editorRuns[0].mode, ImageEditorMode::NewPicture);
    EXPECT_EQ(editorRuns[0].record.id, m_context.record.id);
    EXPECT_FALSE(editorRuns[0].receipt.isEmpty()) << "the picture is stored before the image editor opens";
    EXPECT_TRUE(prompt.shown().isEmpty());
    ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptShown));
    EXPECT_TRUE(dialog.deleteButton()->isVisible());
    // Pixels are compared rather than bytes, so the stored JPEG may differ from the picked file in
    // its segments as long as it decodes to the same image.
    EXPECT_EQ(test::DecodeJpeg(StoredReceipt(m_context.record.id)), test::DecodeJpeg(picture));
    EXPECT_EQ(m_context.record.receiptLength, std::uint32_t(StoredReceipt(m_context.record.id).size()));
    EXPECT_TRUE(dialog.isActiveWindow()) << "the editor is back in front";
}

// Cancel in the image editor rejects the new picture: it leaves the record, the button
// still offers to add one, and no error is shown. Only a failure of the image editor is an
// error, and its picture goes as well.
TEST_F(AddReceiptTest, CancelInTheImageEditorRejectsThePictureAndOnlyAFailureIsAnError)
{
    // In both cases editorAccepts is false; they differ in the HRESULT, which alone decides
    // whether an error is shown.
    const struct {
        const char* name;
        HRESULT result;
        bool accepts;
        bool error;
    } cases[] = { { "cancel", S_OK, false, false }, { "failure", E_FAIL, false, true } };
    std::uint32_t n = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editorResult = c.result;
        editorAccepts = c.accepts;
        pickedFile = pictureFile(u"receipt.jpg"_qs, picture);
        ExpenseEditorDialog& dialog = openWithoutReceipt(n++);
        RecordingPrompt prompt;
        tapReceipt(dialog);
        ASSERT_EQ(editorRuns.size(), 1);
        editorRuns.clear();
        EXPECT_TRUE(StoredReceipt(m_context.record.id).isEmpty());
        // The rejected picture must leave no trace in three places: the header in the record file,
        // the editor's working record and the button.
        EXPECT_EQ(stored(m_context.record.id).receiptLength, 0u);
        EXPECT_EQ(m_context.record.receiptLength, 0u);
        EXPECT_EQ(m_context.receiptState, ReceiptButtonState::ReceiptNone);
        EXPECT_EQ(dialog.receiptButton()->state(), ReceiptButtonState::ReceiptNone);
        if (c.error) {
            ASSERT_EQ(prompt.shown().size(), 1);
            EXPECT_EQ(prompt.shown()[0].text, u"Unable to add receipt image."_qs);
            EXPECT_EQ(prompt.shown()[0].title, u"Error"_qs);
            EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Error);
        } else {
            EXPECT_TRUE(prompt.shown().isEmpty());
        }
    }
}

TEST_F(AddReceiptTest, AFileThatCannotBeAddedIsReportedOnceAndStoresNothing)
{
    // 1601 x 1200 makes 1,921,200 pixels, 1,200 more than the 1600 x 1200 that the next test
    // accepts, so this is one column over the limit.
    const QByteArray tooLarge = test::WithFrameSize(picture, 1601, 1200);
    // The four files fail for different reasons: no path at all, a path with nothing behind it, a
    // file that is no picture, and a picture over the limit. The last has its own message and a
    // hint on what to change; the others share one text and leave the second line empty.
    const struct {
        const char* name;
        QString file;
        QString message;
        QString informative;
    } cases[] = {
        { "cancelled", QString(), u"Unable to add receipt image."_qs, QString() },
        { "missing", root() + u"/gone.jpg"_qs, u"Unable to add receipt image."_qs, QString() },
        { "no picture", pictureFile(u"notes.jpg"_qs, "shopping list"), u"Unable to add receipt image."_qs, QString() },
        { "1601 x 1200", pictureFile(u"large.jpg"_qs, tooLarge),
            u"Image too large; must be 2 Megapixels or less.  Please adjust your camera settings and retry."_qs,
            u"The Image Source page of the settings can scale larger pictures down to fit instead."_qs },
    };
    std::uint32_t n = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pickedFile = c.file;
        ExpenseEditorDialog& dialog = openWithoutReceipt(n++);
        // The whole record file is compared before and after, so a changed header counts as a
        // failure just as a stored picture would.
        const QByteArray before = fileBytes(m_context.record.id);
        RecordingPrompt prompt;
        tapReceipt(dialog);
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, c.message);
        EXPECT_EQ(prompt.shown()[0].details.informativeText, c.informative);
        EXPECT_TRUE(editorRuns.isEmpty());
        EXPECT_EQ(fileBytes(m_context.record.id), before);
        EXPECT_EQ(m_context.receiptState, ReceiptButtonState::ReceiptNone);
    }
}

TEST_F(AddReceiptTest, ThePixelLimitIsInclusive)
{
    // Exactly 1600 x 1200 = 1,920,000 pixels must pass, which pins the check as "greater than the
    // limit" and not "greater or equal".
    pickedFile = pictureFile(u"exact.jpg"_qs, test::EncodeJpeg(test::QuarteredImage(1600, 1200), TJSAMP_420));
    ExpenseEditorDialog& dialog = openWithoutReceipt(30);
    RecordingPrompt prompt;
    tapReceipt(dialog);
    EXPECT_TRUE(prompt.shown().isEmpty());
    ASSERT_EQ(editorRuns.size(), 1);
    EXPECT_EQ(test::DecodeJpeg(StoredReceipt(m_context.record.id)).size(), QSize(1600, 1200));
}

// A phone photo with orientation 6 and a GPS position, imported, edited and stored: the
// record file holds no APP1 block, and the picture stands upright.
TEST_F(AddReceiptTest, APhonePhotoIsStoredUprightWithoutItsMetadata)
{
    const QByteArray thumbnail = test::EncodeJpeg(test::QuarteredImage(16, 12), TJSAMP_420);
    pickedFile = pictureFile(u"phone.jpg"_qs,
        test::WithSegments(test::EncodeJpeg(test::QuarteredImage(64, 48), TJSAMP_420), test::ExifSegment(6, thumbnail)));
    // The image editor decodes what it was given and stores it again, as Submit does.
    editorAction = [](const ExpenseRecord& record) {
        const QImage decoded = test::DecodeJpeg(StoredReceipt(record.id));
        SaveAsTheEditorDoes(record, test::EncodeJpeg(decoded, TJSAMP_420, 10));
    };
    ExpenseEditorDialog& dialog = openWithoutReceipt(40);
    tapReceipt(dialog);
    ASSERT_EQ(editorRuns.size(), 1);
    EXPECT_FALSE(test::HoldsMetadata(editorRuns[0].receipt)) << "the image editor never sees the metadata";
    const QByteArray file = fileBytes(m_context.record.id);
    // Searches the raw bytes of the whole record file, so a leftover outside the receipt's own
    // JPEG would be found too.
    EXPECT_FALSE(file.contains("Exif"));
    const QByteArray receipt = StoredReceipt(m_context.record.id);
    EXPECT_FALSE(test::HoldsMetadata(receipt));
    const QImage upright = test::DecodeJpeg(receipt);
    // Orientation 6 asks for a quarter turn clockwise: 64 x 48 becomes 48 x 64, the bottom-left
    // quarter moves to the top left and the top-left quarter to the top right. The colours are
    // compared with Near because the picture has been through lossy encoding more than once.
    ASSERT_EQ(upright.size(), QSize(48, 64));
    EXPECT_TRUE(test::Near(test::QuarterColour(upright, 0, 0), test::kBottomLeft));
    EXPECT_TRUE(test::Near(test::QuarterColour(upright, 1, 0), test::kTopLeft));
}

TEST_F(AddReceiptTest, APngIsStoredAsAJpeg)
{
    QImage screenshot = test::QuarteredImage(64, 48);
    pickedFile = root() + u"/screenshot.png"_qs;
    ASSERT_TRUE(screenshot.save(pickedFile, "PNG"));
    ExpenseEditorDialog& dialog = openWithoutReceipt(45);
    tapReceipt(dialog);
    ASSERT_EQ(editorRuns.size(), 1);
    const QImage stored = test::DecodeJpeg(StoredReceipt(m_context.record.id));
    EXPECT_EQ(stored.size(), QSize(64, 48));
}

// The red "X" only marks the receipt for removal on Submit; a receipt added after it is the
// one the user wants, and Submit keeps it.
TEST_F(AddReceiptTest, AReceiptAddedAfterTheRedXSurvivesSubmit)
{
    // The old receipt is 32 x 32 and the new one 64 x 48, so the comparison at the end tells which
    // of them was kept.
    ExpenseRecord record = store(MakeRecord(50), test::EncodeJpeg(test::QuarteredImage(32, 32), TJSAMP_420));
    pickedFile = pictureFile(u"new.jpg"_qs, picture);
    const HRESULT result = run(record, [this](ExpenseEditorDialog& dialog) {
        ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptShown));
        QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
        ASSERT_EQ(m_context.receiptState, ReceiptButtonState::ReceiptNone);
        QTest::mouseClick(dialog.receiptButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptShown));
        press(&dialog, "submitKey");
    });
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(test::DecodeJpeg(StoredReceipt(record.id)), test::DecodeJpeg(picture));
    EXPECT_EQ(record.receiptLength, std::uint32_t(StoredReceipt(record.id).size()));
}

// With a recognition service loaded, an accepted receipt is offered to it. Yes marks the
// expense as waiting, in the editor's copy and in the caller's record the list shows, with
// its sync flag, and locks the fields the result will fill; No, or no service, leaves all
// as it was.
TEST_F(AddReceiptTest, AnAcceptedReceiptIsOfferedForRecognitionWhenAServiceIsLoaded)
{
    // Rows three and four queue a Yes that must stay unused: in the third the picture is rejected,
    // in the fourth no service is loaded, so no question is asked and nothing is marked. Row two
    // shows that a No leaves the record as it was even though the question came up.
    const struct {
        bool serviceLoaded;
        bool accepted;
        bool yes;
        bool asked;
        bool pending;
    } cases[] = {
        { true, true, true, true, true },
        { true, true, false, true, false },
        { true, false, true, false, false },
        { false, true, true, false, false },
    };
    std::uint32_t n = 70;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "service " << c.serviceLoaded << ", accepted " << c.accepted << ", yes " << c.yes);
        SetRecognitionServiceAvailableForTesting(c.serviceLoaded);
        editorAccepts = c.accepted;
        ExpenseRecord record = store(MakeRecord(n++));
        pickedFile = pictureFile(u"receipt.jpg"_qs, picture);
        RecordingPrompt prompt;
        // Queued before the editor opens, because the question is asked while the click on the
        // receipt button is still being handled.
        prompt.queueAnswer(c.yes);
        bool lockedAfterAdding = false;
        const HRESULT result = run(record, [&](ExpenseEditorDialog& dialog) {
            ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptNone));
            QTest::mouseClick(dialog.receiptButton(), Qt::LeftButton);
            lockedAfterAdding = !dialog.findChild<QWidget*>(u"amountEdit"_qs)->isEnabled();
            EXPECT_EQ((record.flags & kFlagRecognitionPending) != 0, c.pending) << "the list's record, while the editor is open";
            press(&dialog, "cancelKey");
        });
        // The override would outlast this test, so it is dropped before the checks. A failed
        // ASSERT in the callback cannot skip this line, as it returns from the callback alone.
        SetRecognitionServiceAvailableForTesting(std::nullopt);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(prompt.shown().size(), c.asked ? 1 : 0);
        if (c.asked && !prompt.shown().isEmpty()) {
            EXPECT_EQ(prompt.shown()[0].text, u"Process receipt automatically?"_qs);
            EXPECT_EQ(prompt.shown()[0].title, u"Question"_qs);
            EXPECT_TRUE(prompt.shown()[0].question);
        }
        EXPECT_EQ(lockedAfterAdding, c.pending);
        EXPECT_EQ((m_context.record.flags & kFlagRecognitionPending) != 0, c.pending);
        EXPECT_EQ((record.flags & kFlagRecognitionPending) != 0, c.pending) << "after Cancel too";
        // Clearing gives S_OK when the record had a sync flag and E_FAIL when there was none, so
        // the return value tells whether adding the receipt set one.
        EXPECT_EQ(ClearSyncFlag(record.id), c.pending ? S_OK : E_FAIL);
    }
}

// The image editor saves the header it is given with the picture; the expense editor's
// unsaved fields must not reach the file that way, so Cancel still leaves them unsaved.
TEST_F(AddReceiptTest, TheImageEditorSavesTheStoredHeaderNotTheUnsavedFields)
{
    ExpenseRecord record = store(MakeRecord(60, u"Stored vendor"_qs));
    pickedFile = pictureFile(u"receipt.jpg"_qs, picture);
    editorAction = [this](const ExpenseRecord& header) { SaveAsTheEditorDoes(header, picture); };
    const HRESULT result = run(record, [this](ExpenseEditorDialog& dialog) {
        ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptNone));
        // Typed before the tap, so the field and the stored header disagree at the moment the
        // image editor is opened.
        dialog.vendorField()->setText(u"Typed, not saved"_qs);
        QTest::mouseClick(dialog.receiptButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptShown));
        press(&dialog, "cancelKey");
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(editorRuns.size(), 1);
    EXPECT_EQ(RecordText(editorRuns[0].record.vendor), u"Stored vendor"_qs);
    const ExpenseRecord after = stored(record.id);
    EXPECT_EQ(RecordText(after.vendor), u"Stored vendor"_qs);
    EXPECT_EQ(after.receiptLength, std::uint32_t(picture.size())) << "the receipt itself stays, as receipts do";
    // The caller's record learns the new length although the editor was cancelled, so it still
    // matches the file.
    EXPECT_EQ(record.receiptLength, after.receiptLength);
}

// In ReceiptShown the button opens the image editor on the stored receipt; after Submit the
// thumbnail shows the edited picture, after Cancel nothing is loaded again.
TEST_F(AddReceiptTest, TheStoredReceiptOpensInTheImageEditorAndItsEditShows)
{
    // Different shapes, 64 x 48 and 40 x 80, let the thumbnail's size alone show which picture is
    // loaded.
    const QByteArray original = test::EncodeJpeg(test::QuarteredImage(64, 48), TJSAMP_420);
    const QByteArray edited = test::EncodeJpeg(test::QuarteredImage(40, 80), TJSAMP_420);
    const struct {
        const char* name;
        bool accepts;
        QSize thumbnail;
    } cases[] = { { "cancel", false, QSize(64, 48) }, { "submit", true, QSize(40, 80) } };
    std::uint32_t n = 70;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editorAccepts = c.accepts;
        // Refers to the loop's current case, so it is set anew in each round; on Cancel it writes
        // nothing and the stored receipt stays as it is.
        editorAction = [&](const ExpenseRecord& header) {
            if (c.accepts)
                SaveAsTheEditorDoes(header, edited);
        };
        ExpenseEditorDialog& dialog = open(store(MakeRecord(n++), original));
        ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptShown));
        RecordingPrompt prompt;
        QTest::mouseClick(dialog.receiptButton(), Qt::LeftButton);
        ASSERT_EQ(editorRuns.size(), 1);
        EXPECT_EQ(editorRuns[0].mode, ImageEditorMode::StoredReceipt);
        editorRuns.clear();
        // Read right after the click, before a thumbnail is loaded again: an accepted edit puts
        // the state back to ReceiptStored, from which loading leads on to ReceiptShown, while
        // Cancel leaves ReceiptShown untouched.
        EXPECT_EQ(m_context.receiptState, c.accepts ? ReceiptButtonState::ReceiptStored : ReceiptButtonState::ReceiptShown);
        ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptShown));
        EXPECT_EQ(dialog.receiptButton()->thumbnailSize(), c.thumbnail);
        EXPECT_EQ(m_context.record.receiptLength, std::uint32_t(c.accepts ? edited.size() : original.size()));
        EXPECT_TRUE(prompt.shown().isEmpty());
    }
}

} // namespace
} // namespace fdx
