/*
 * Checks the receipt button of the expense editor: the picture it shows in each state, where a
 * thumbnail is placed, and how a receipt is removed with the delete button. Tests open the dialog
 * over a stored record and wait until the receipt state in the shared `m_context` has settled,
 * since the receipt loads while events are processed. Removal takes two steps, first on screen and
 * then in the file on Submit, so the tests compare the file with its earlier bytes as well as
 * looking at the button.
 */
#include "entry/gui/ReceiptButton.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "entry/gui/DeleteReceiptButton.h"
#include "entry/gui/EditorCommands.h"
#include "entry/gui/tests/EditorTest.h"
#include "images/PlaceholderReceipt.h"
#include "platform/MallocBlock.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "widgets/CommandProperty.h"
#include "widgets/ProgramPictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

namespace fdx {
namespace {

using test::MakeRecord;
using test::RecordingPrompt;

// Inside() and Expected() produce images of the same size and pixel format, so a plain comparison
// tells which program picture the button is showing.
class ReceiptButtonTest : public test::EditorTest {
protected:
    // What the button shows inside its 2-pixel margin.
    static QImage Inside(QWidget* button)
    {
        const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A 2-pixel margin on both sides takes 4 off the width and the height; Expected() makes
        // its image smaller by the same amount.
        return shot.copy(2, 2, shot.width() - 4, shot.height() - 4);
    }

    static QImage Expected(ReceiptButton* button, ProgramPicture picture)
    {
        QImage image(button->size() - QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
        // The button colour goes in first, so that wherever the picture leaves pixels uncovered
        // the image matches the real button's background.
        image.fill(button->palette().color(QPalette::Button));
        QPainter p(&image);
        p.drawPixmap(0, 0, DrawProgramPicture(picture, image.size(), 1.0));
        return image;
    }
};

TEST_F(ReceiptButtonTest, ReceiptBytesThatDoNotDecodeKeepTheHourglassAndATapAsksToWait)
{
    // The pattern bytes are stored as a receipt of 600 bytes but are no JPEG, so loading never
    // gets as far as a thumbnail and the state stays busy.
    ExpenseRecord record = store(MakeRecord(1), test::PatternBytes(600, 3));
    ASSERT_EQ(record.receiptLength, 600u);
    ExpenseEditorDialog& dialog = open(record);
    ReceiptButton* button = dialog.receiptButton();
    EXPECT_EQ(button->objectName(), u"receiptButton"_qs);
    EXPECT_EQ(button->property(kCommandProperty).toInt(), kReceiptCommand);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_context.receiptState == ReceiptButtonState::ReceiptBusy; }, 5000));
    EXPECT_EQ(button->state(), ReceiptButtonState::ReceiptBusy);
    EXPECT_EQ(Inside(button), Expected(button, ProgramPicture::ReceiptBusy218));
    // Deleting is not offered while no receipt is shown, even though the record has one stored.
    EXPECT_FALSE(dialog.deleteButton()->isVisible());

    RecordingPrompt prompt;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, u"Trying to load image: please wait."_qs);
    EXPECT_EQ(prompt.shown()[0].title, u"Warning"_qs);
}

// What a tap does then is the receipt actions' own (AddReceiptTest, CameraCaptureTest).
TEST_F(ReceiptButtonTest, WithoutReceiptTheCameraShows)
{
    ExpenseEditorDialog& dialog = open(store(MakeRecord(2)));
    ReceiptButton* button = dialog.receiptButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->state() == ReceiptButtonState::ReceiptNone; }, 5000));
    EXPECT_EQ(Inside(button), Expected(button, ProgramPicture::ReceiptNone217));
}

TEST_F(ReceiptButtonTest, TheRedXShowsTheReceiptRemovedAndLeavesTheFileUntilSubmit)
{
    const QByteArray& jpeg = PlaceholderReceiptJpeg();
    ExpenseRecord record = store(MakeRecord(3), jpeg);
    ASSERT_EQ(record.receiptLength, std::uint32_t(jpeg.size()));
    const QByteArray fileBefore = fileBytes(record.id);
    ExpenseEditorDialog& dialog = open(record);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_context.receiptState == ReceiptButtonState::ReceiptShown; }, 5000));
    DeleteReceiptButton* remove = dialog.deleteButton();
    EXPECT_TRUE(remove->isVisible());
    EXPECT_EQ(remove->objectName(), u"deleteReceiptButton"_qs);
    EXPECT_EQ(remove->property(kCommandProperty).toInt(), kDeleteReceiptCommand);
    const QImage face = remove->grab().toImage();
    EXPECT_EQ(face.pixelColor(1, 1), QColor(192, 0, 0));
    // The thumbnail is not compared pixel by pixel; it is enough that the hourglass has given way
    // to something else.
    EXPECT_NE(Inside(dialog.receiptButton()), Expected(dialog.receiptButton(), ProgramPicture::ReceiptBusy218));

    RecordingPrompt prompt;
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(prompt.shown().isEmpty());
    // The tap changes the state at once and without a question. Only the screen follows; the file
    // comparison at the end proves that nothing has been written yet.
    EXPECT_EQ(m_context.receiptState, ReceiptButtonState::ReceiptNone);
    EXPECT_EQ(Inside(dialog.receiptButton()), Expected(dialog.receiptButton(), ProgramPicture::ReceiptNone217));
    EXPECT_FALSE(remove->isVisible());
    EXPECT_EQ(fileBytes(record.id), fileBefore) << "the stored receipt waits for Submit";
}

TEST_F(ReceiptButtonTest, ARemovedReceiptGoesOnSubmitAndStaysOnCancel)
{
    struct Case {
        const char* key;
        HRESULT result;
        bool kept;
    };
    // Both cases do the same removal and differ only in the key that ends the editor. Each pass
    // stores record 4 afresh with its receipt, so the second does not depend on what the first
    // left.
    const Case cases[] = { { "cancelKey", 0, true }, { "submitKey", S_OK, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QByteArray& jpeg = PlaceholderReceiptJpeg();
        ExpenseRecord record = store(MakeRecord(4), jpeg);
        const QByteArray fileBefore = fileBytes(record.id);
        RecordingPrompt prompt;
        const HRESULT result = run(record, [this, &c](ExpenseEditorDialog& dialog) {
            // The delete button is visible only once the receipt is shown, so a click before that
            // would not reach it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_context.receiptState == ReceiptButtonState::ReceiptShown; }, 5000));
            QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
            press(&dialog, c.key);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(prompt.shown().isEmpty());
        std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        const HRESULT read = ReadJPEGFromCache(record.id, bytes, length);
        const MallocBlock owned(bytes);
        if (c.kept) {
            EXPECT_EQ(fileBytes(record.id), fileBefore);
            EXPECT_EQ(record.receiptLength, std::uint32_t(jpeg.size()));
            EXPECT_EQ(read, S_OK);
        } else {
            // The length must drop to zero in the caller's record and in the stored header alike,
            // and reading the picture must fail, so no trace of the receipt remains in either
            // place.
            EXPECT_EQ(record.receiptLength, 0u);
            EXPECT_EQ(stored(record.id).receiptLength, 0u);
            EXPECT_TRUE(FAILED(read));
        }
    }
}

TEST_F(ReceiptButtonTest, AReceiptThatCannotBeRemovedOnSubmitKeepsTheEditorOpen)
{
    ExpenseRecord record = store(MakeRecord(5), PlaceholderReceiptJpeg());
    QString path;
    ASSERT_EQ(RecordPathFor(record.id, path), S_OK);
    RecordingPrompt prompt;
    const HRESULT result = run(record, [this, &path, &prompt](ExpenseEditorDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_context.receiptState == ReceiptButtonState::ReceiptShown; }, 5000));
        QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
        // The file turned into a folder while the editor was open: the store cannot rewrite it.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkdir(path));
        // The receipt is removed as part of Submit, and a failure there keeps the dialog open
        // after one message. That leaves Cancel as the way out, with a zero result.
        press(&dialog, "submitKey");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, u"Unable to delete receipt."_qs);
        EXPECT_EQ(prompt.shown()[0].title, u"Done"_qs);
        press(&dialog, "cancelKey");
    });
    EXPECT_EQ(result, 0);
}

TEST_F(ReceiptButtonTest, TheThumbnailFitsTheButtonKeepingItsShape)
{
    struct Case {
        QRect visible;
        QRect target;
    };
    // A 150 × 132 button: W − 8 = 142 and H − 8 = 124.
    const Case cases[] = {
        { QRect(0, 0, 640, 480), QRect(4, 13, 142, 106) }, // 479 × 142 / 639 = 106.4
        { QRect(0, 0, 480, 640), QRect(29, 4, 92, 124) }, // 479 × 124 / 639 = 92.9
        { QRect(0, 0, 234, 234), QRect(13, 4, 124, 124) },
        { QRect(0, 0, 1, 1), QRect(13, 4, 124, 124) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible.width());
        EXPECT_EQ(ReceiptButton::ThumbnailTarget(QSize(150, 132), c.visible), c.target);
    }
}

} // namespace
} // namespace fdx
