/*
 * Runs captures against shell scripts that play the camera program and checks what reaches the
 * record, the watched folder and the program's Temp folder. A test calls useCamera to put a
 * script's command line in the settings and then capture, which taps the receipt button; by the
 * time it returns, a picture that was found has been moved to Temp, handed to the fake image
 * editor and stored. The last tests call ReadCameraSetup, PrepareCaptureTarget and MovePicture
 * directly, two of them with a scratch file system to bring about a failure and a move between
 * file systems.
 */
#include "entry/gui/CameraCapture.h"

#include "core/AppPaths.h"
#include "entry/gui/AddReceipt.h"
#include "entry/gui/ReceiptButton.h"
#include "entry/gui/WaitScreen.h"
#include "entry/gui/tests/ReceiptActionTest.h"
#include "images/tests/TestJpegs.h"
#include "settings/SettingsStore.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/ScratchMount.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <turbojpeg.h>

namespace fdx {
namespace {

using test::MakeRecord;
using test::RecordingPrompt;
using test::WriteFileBytes;

// Receipts from a fake camera: a script that writes into a watched folder as a camera
// program does, and stays open until the capture closes it.
class CameraCaptureTest : public test::ReceiptActionTest {
protected:
    void SetUp() override
    {
        ReceiptActionTest::SetUp();
        folder = root() + u"/Pictures"_qs;
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(WriteNumber(SettingId::ReceiptSource, 1), S_OK);
        ASSERT_EQ(WriteText(SettingId::CameraFolder, folder), S_OK);
        // The hint has its own test; the others start after the first capture.
        ASSERT_EQ(WriteNumber(SettingId::CamInfoShown, 1), S_OK);
        // Two sizes, 64 x 48 and 32 x 32, so that a decoded receipt shows which of the two
        // pictures was taken.
        first = test::EncodeJpeg(test::QuarteredImage(64, 48), TJSAMP_420);
        second = test::EncodeJpeg(test::QuarteredImage(32, 32), TJSAMP_420);
        firstFile = pictureFile(u"first.jpg"_qs, first);
        secondFile = pictureFile(u"second.jpg"_qs, second);
    }

    void useCamera(const char* script, const QStringList& arguments)
    {
        // The setting is a single string that is split into words again, so the script's path and
        // its arguments are quoted to keep a path with spaces in one piece. The shell is named
        // explicitly, so the scripts need no execute permission.
        QString command = u"/bin/sh \"%1/%2\""_qs.arg(QStringLiteral(FDX_CAMERA_SCRIPTS), QLatin1String(script));
        for (const QString& argument : arguments)
            command += u" \"%1\""_qs.arg(argument);
        ASSERT_EQ(WriteText(SettingId::CameraCommand, command), S_OK);
    }

    // Taps the receipt button of a new expense's editor; returns once the capture is over.
    ExpenseEditorDialog& capture(std::uint32_t n)
    {
        ExpenseEditorDialog& dialog = open(store(MakeRecord(n)));
        EXPECT_TRUE(waitForState(ReceiptButtonState::ReceiptNone));
        QTest::mouseClick(dialog.receiptButton(), Qt::LeftButton);
        return dialog;
    }

    QStringList tempPictures() const { return QDir(programFolder() + u"/Temp"_qs).entryList({ u"TMP*.jpg"_qs }, QDir::Files); }

    QString folder;
    QByteArray first;
    QByteArray second;
    QString firstFile;
    QString secondFile;
};

TEST_F(CameraCaptureTest, APictureWrittenAfterADelayIsCaughtAndStored)
{
    // The second case saves into Camera below the watched folder, so watching just the top level
    // would miss it.
    const struct {
        const char* name;
        QString subfolder;
    } cases[] = { { "in the folder", QString() }, { "one level down", u"Camera"_qs } };
    std::uint32_t n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments { folder, firstFile };
        if (!c.subfolder.isEmpty())
            arguments.append(c.subfolder);
        useCamera("writes_after_delay.sh", arguments);
        RecordingPrompt prompt;
        capture(n++);
        EXPECT_TRUE(prompt.shown().isEmpty());
        ASSERT_EQ(editorRuns.size(), 1);
        EXPECT_EQ(editorRuns[0].mode, ImageEditorMode::NewPicture);
        editorRuns.clear();
        EXPECT_EQ(test::DecodeJpeg(StoredReceipt(m_context.record.id)), test::DecodeJpeg(first));
        EXPECT_TRUE(waitForState(ReceiptButtonState::ReceiptShown));
        const QString saved = c.subfolder.isEmpty() ? folder : folder + QLatin1Char('/') + c.subfolder;
        EXPECT_FALSE(QFileInfo::exists(saved + u"/IMG_0001.jpg"_qs)) << "moved, not copied";
        // The moved picture stays in Temp after it has been stored, under a name such as TMP7.jpg
        // made of TMP and digits.
        ASSERT_FALSE(tempPictures().isEmpty());
        EXPECT_TRUE(QRegularExpression(u"^TMP[0-9]+\\.jpg$"_qs).match(tempPictures().last()).hasMatch());
    }
}

TEST_F(CameraCaptureTest, APictureStillBeingWrittenIsTakenOnlyWhenWhole)
{
    // Big enough for many pieces.
    const QByteArray noisy = test::EncodeJpeg(test::QuarteredImage(400, 300), TJSAMP_444, 100);
    // The script delivers the file piece by piece; taking it at the first sign of a new file would
    // store a cut-off JPEG, and the decoded images would differ below.
    useCamera("writes_slowly.sh", { folder, pictureFile(u"noisy.jpg"_qs, noisy) });
    RecordingPrompt prompt;
    capture(10);
    EXPECT_TRUE(prompt.shown().isEmpty());
    ASSERT_EQ(editorRuns.size(), 1);
    EXPECT_EQ(test::DecodeJpeg(StoredReceipt(m_context.record.id)), test::DecodeJpeg(noisy));
}

TEST_F(CameraCaptureTest, OnlyTheFirstNewPictureIsTakenAndOldOnesNever)
{
    // Sorts before the camera's IMG_ names and ends in upper-case JPG, so picking by name order
    // would choose it. It holds the second picture, which makes such a mistake visible in the
    // comparison with the first.
    WriteFileBytes(folder + u"/AAA_OLD.JPG"_qs, second);
    useCamera("writes_two.sh", { folder, firstFile, secondFile });
    capture(20);
    ASSERT_EQ(editorRuns.size(), 1);
    EXPECT_EQ(test::DecodeJpeg(StoredReceipt(m_context.record.id)), test::DecodeJpeg(first));
    EXPECT_FALSE(QFileInfo::exists(folder + u"/IMG_0003.jpg"_qs));
    EXPECT_EQ(test::ReadFileBytes(folder + u"/IMG_0004.jpg"_qs), second) << "the second stays where the camera put it";
    EXPECT_EQ(test::ReadFileBytes(folder + u"/AAA_OLD.JPG"_qs), second) << "a picture from before is never taken";
}

// The camera closed before a new picture came: no picture, no message, nothing stored,
// even with an older picture in the folder or no folder at all.
TEST_F(CameraCaptureTest, ACameraClosedWithoutANewPictureAddsNothing)
{
    // The cases share one folder on disk: the old picture of the second case stays there, and the
    // third looks elsewhere because its setting names a folder that does not exist.
    const struct {
        const char* name;
        bool oldPicture;
        bool folderMissing;
    } cases[] = { { "empty folder", false, false }, { "a picture from before", true, false }, { "no folder", false, true } };
    std::uint32_t n = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.oldPicture) {
            WriteFileBytes(folder + u"/IMG_0000.jpg"_qs, second);
        }
        if (c.folderMissing) {
            ASSERT_EQ(WriteText(SettingId::CameraFolder, root() + u"/NoPictures"_qs), S_OK);
        }
        useCamera("exits_with_none.sh", {});
        RecordingPrompt prompt;
        ExpenseEditorDialog& dialog = capture(n++);
        EXPECT_TRUE(prompt.shown().isEmpty());
        EXPECT_TRUE(editorRuns.isEmpty());
        EXPECT_TRUE(StoredReceipt(m_context.record.id).isEmpty());
        EXPECT_EQ(m_context.receiptState, ReceiptButtonState::ReceiptNone);
        EXPECT_EQ(dialog.findChildren<WaitScreen*>().size(), 0) << "the wait screen is gone";
        if (c.oldPicture) {
            EXPECT_EQ(test::ReadFileBytes(folder + u"/IMG_0000.jpg"_qs), second);
        }
    }
}

// A caught file that cannot be a receipt is told once, and nothing is stored.
TEST_F(CameraCaptureTest, ACaughtFileThatIsNoReceiptIsToldAndNotStored)
{
    // The camera's part succeeds in both cases; the refusal comes when the caught file is added,
    // with the same texts as for a picture picked from a file.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        { "1601 x 1200", test::WithFrameSize(first, 1601, 1200),
            u"Image too large; must be 2 Megapixels or less.  Please adjust your camera settings and retry."_qs },
        { "no picture", QByteArray("half a picture"), u"Unable to add receipt image."_qs },
    };
    std::uint32_t n = 36;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useCamera("writes_after_delay.sh", { folder, pictureFile(u"caught.jpg"_qs, c.bytes) });
        RecordingPrompt prompt;
        capture(n++);
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown()[0].text, c.message);
        EXPECT_TRUE(editorRuns.isEmpty());
        EXPECT_TRUE(StoredReceipt(m_context.record.id).isEmpty());
        EXPECT_EQ(m_context.receiptState, ReceiptButtonState::ReceiptNone);
    }
}

// A camera that cannot start ends the capture at once, as one the user closed does.
TEST_F(CameraCaptureTest, ACameraThatCannotStartAddsNothing)
{
    // No script is involved: the program itself does not exist, so starting it fails and the
    // capture has to end without waiting for an exit that cannot come.
    ASSERT_EQ(WriteText(SettingId::CameraCommand, root() + u"/no-such-camera --now"_qs), S_OK);
    RecordingPrompt prompt;
    ExpenseEditorDialog& dialog = capture(35);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_TRUE(editorRuns.isEmpty());
    EXPECT_EQ(m_context.receiptState, ReceiptButtonState::ReceiptNone);
    EXPECT_TRUE(dialog.findChildren<WaitScreen*>().isEmpty());
}

TEST_F(CameraCaptureTest, ACameraThatDoesNotCloseWhenAskedIsKilled)
{
    // The script writes its picture but does not exit when asked to; a capture that waited for it
    // without a limit would hang this test.
    useCamera("ignores_close.sh", { folder, firstFile });
    capture(40);
    ASSERT_EQ(editorRuns.size(), 1);
    EXPECT_EQ(test::DecodeJpeg(StoredReceipt(m_context.record.id)), test::DecodeJpeg(first));
}

// While the camera runs the black wait screen covers the editor, and the window keeps
// handling events: a timer set before the tap fires during the capture.
TEST_F(CameraCaptureTest, TheWaitScreenCoversTheEditorWhileTheWindowKeepsPainting)
{
    useCamera("writes_after_delay.sh", { folder, firstFile });
    ExpenseEditorDialog& dialog = open(store(MakeRecord(50)));
    ASSERT_TRUE(waitForState(ReceiptButtonState::ReceiptNone));
    bool seen = false;
    QImage shot;
    // Must be started before the click, which blocks until the capture is over; it fires from the
    // event loop that runs meanwhile. The script's delay has to be longer than these 150 ms, or
    // the screen would be gone by then. Passing the dialog as context drops the timer if the
    // dialog is destroyed first.
    QTimer::singleShot(150, &dialog, [&] {
        const QList<WaitScreen*> screens = dialog.window()->findChildren<WaitScreen*>();
        // Leaves seen false and shot null, so a missing screen fails the checks below rather than
        // crashing on screens[0].
        if (screens.size() != 1)
            return;
        seen = screens[0]->isVisible() && screens[0]->geometry() == dialog.window()->rect();
        shot = screens[0]->grab().toImage();
    });
    QTest::mouseClick(dialog.receiptButton(), Qt::LeftButton);
    EXPECT_TRUE(seen);
    ASSERT_FALSE(shot.isNull());
    // A corner pixel, well away from the centred white text.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_TRUE(dialog.findChildren<WaitScreen*>().isEmpty());
    ASSERT_EQ(editorRuns.size(), 1);
}

TEST_F(CameraCaptureTest, TheHintNamesTheRealFolderAndComesBeforeTheFirstCaptureOnly)
{
    // The fixture marks the hint as already shown; setting it back to 0 makes the next capture
    // count as the first.
    ASSERT_EQ(WriteNumber(SettingId::CamInfoShown, 0), S_OK);
    useCamera("exits_with_none.sh", {});
    RecordingPrompt prompt;
    capture(60);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text,
        u"Please be sure that your camera images save to %1/ and are no larger than 2 Megapixels."_qs.arg(folder));
    EXPECT_EQ(prompt.shown()[0].title, u"Info"_qs);
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Error);
    std::uint32_t shown = 0;
    ASSERT_EQ(ReadNumber(SettingId::CamInfoShown, shown), S_OK);
    EXPECT_EQ(shown, 1u);
    capture(61);
    EXPECT_EQ(prompt.shown().size(), 1) << "once only";
}

TEST_F(CameraCaptureTest, AnEmptyFolderSettingWatchesThePicturesFolder)
{
    ASSERT_EQ(WriteText(SettingId::CameraFolder, QString()), S_OK);
    ASSERT_EQ(WriteText(SettingId::CameraCommand, u"  "_qs), S_OK);
    const CameraSetup setup = ReadCameraSetup();
    EXPECT_EQ(setup.folder, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
    ASSERT_EQ(WriteText(SettingId::CameraCommand, u"cam --flag \"two words\""_qs), S_OK);
    // Three words come out: cam becomes the program, the other two its arguments, and the quotes
    // are gone from "two words".
    const CameraSetup split = ReadCameraSetup();
    EXPECT_EQ(split.program, u"cam"_qs);
    EXPECT_EQ(split.arguments, (QStringList { u"--flag"_qs, u"two words"_qs })) << "split as a shell would, without one";
}

TEST_F(CameraCaptureTest, AFileInTheWayOfTheTargetIsRemoved)
{
    QString target;
    ASSERT_EQ(MakeAppFilePath(AppFolderKind::Temp, u"TMP7.jpg"_qs, target), S_OK);
    WriteFileBytes(target, "left from before");
    RecordingPrompt prompt;
    QString prepared;
    ASSERT_EQ(PrepareCaptureTarget(u"TMP7.jpg"_qs, prepared), S_OK);
    EXPECT_EQ(prepared, target);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(CameraCaptureTest, AFileInTheWayThatCannotBeMovedAsideStopsTheCapture)
{
    const QString temp = programFolder() + u"/Temp"_qs;
    ASSERT_TRUE(QDir().mkpath(temp));
    test::ScratchMount mount;
    // Mounting may not be permitted where the tests run, so a reason returned here skips the test
    // instead of failing it.
    if (const std::string why = mount.mount(temp, 256); !why.empty())
        GTEST_SKIP() << why;
    // Written before the file system turns read-only; after that it can neither be renamed nor
    // deleted, which forces the failure.
    WriteFileBytes(temp + u"/TMP8.jpg"_qs, "left from before");
    ASSERT_TRUE(mount.makeReadOnly());
    RecordingPrompt prompt;
    QString prepared;
    EXPECT_TRUE(FAILED(PrepareCaptureTarget(u"TMP8.jpg"_qs, prepared)));
    // Two messages in this order: the step that failed reports first, then the preparation as a
    // whole.
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[0].text, u"Attempted to move existing JPG to temporary storage.  Failed."_qs);
    EXPECT_EQ(prompt.shown()[0].title, u"Fatal Error"_qs);
    EXPECT_EQ(prompt.shown()[1].text, u"Failed to prepare file system for image capture."_qs);
    EXPECT_EQ(prompt.shown()[1].title, u"Error"_qs);
    EXPECT_EQ(test::ReadFileBytes(temp + u"/TMP8.jpg"_qs), "left from before");
}

TEST_F(CameraCaptureTest, AMoveAcrossFileSystemsCopiesFlushesAndDeletes)
{
    // A mount of its own makes this folder a different file system from root(), and a rename
    // cannot cross that border, so MovePicture has to copy and delete.
    const QString scratch = root() + u"/Scratch"_qs;
    ASSERT_TRUE(QDir().mkpath(scratch));
    test::ScratchMount mount;
    if (const std::string why = mount.mount(scratch, 1024); !why.empty())
        GTEST_SKIP() << why;
    WriteFileBytes(scratch + u"/IMG_0009.jpg"_qs, first);
    const QString target = root() + u"/moved.jpg"_qs;
    ASSERT_TRUE(MovePicture(scratch + u"/IMG_0009.jpg"_qs, target));
    EXPECT_EQ(test::ReadFileBytes(target), first);
    EXPECT_FALSE(QFileInfo::exists(scratch + u"/IMG_0009.jpg"_qs));
    // A source that does not exist gives false, and no empty target may be left behind.
    EXPECT_FALSE(MovePicture(scratch + u"/missing.jpg"_qs, root() + u"/other.jpg"_qs));
    EXPECT_FALSE(QFileInfo::exists(root() + u"/other.jpg"_qs));
}

} // namespace
} // namespace fdx
