/*
 * Drives the whole dialog as a user would: a receipt is stored, the editor opened, and pointer,
 * wheel, key and soft key input sent to it. The outcome is then read from the view, the dialog's
 * result and failure code, the recorded prompts and the receipt on disk. Tests that need the time
 * before the picture arrives open the editor with the load held and release it themselves; the
 * others wait for the picture first. Expected views are computed with the geometry functions, so
 * these tests cover the wiring rather than the arithmetic.
 */
#include "images/gui/tests/ImageEditorTest.h"

#include "images/ImageCodec.h"
#include "images/gui/EditorGeometry.h"
#include "images/gui/EditorTexts.h"
#include "images/gui/EditorToolbar.h"
#include "images/gui/ImageCanvas.h"
#include "platform/ResultText.h"

#include "tests/fixtures/ScratchMount.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

namespace fdx::test {
namespace {

using ImageEditorDialogTest = ImageEditorTest;

// The ends of the stroke are converted to picture coordinates with the display and view in force
// before the drag, which tells where the stored picture must be dark.
TEST_F(ImageEditorDialogTest, StrokeIsBurnedIntoTheSavedPicture)
{
    const ExpenseRecord record = storeReceipt();
    ImageEditorDialog& dialog = open(record);
    waitForPicture();
    const QPoint from = onDisplay(0.25, 0.5);
    const QPoint to = onDisplay(0.75, 0.5);
    const EditorRect display = dialog.canvas()->displayRect();
    const EditorRect view = dialog.canvas()->viewRect();
    // ClientToPicture has a value here because the fractions 0.25, 0.5 and 0.75 lie within the
    // display; a point in the margin would give nullopt.
    const QPoint start = *ClientToPicture(from, display, view);
    const QPoint end = *ClientToPicture(to, display, view);
    drag(from, to);
    tapKey("submitKey");
    waitForEnd();

    EXPECT_EQ(dialog.result(), ImageEditorDialog::kSavedResult);
    EXPECT_EQ(dialog.failure(), S_OK);
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    const QImage saved = storedPicture(record.id);
    ASSERT_EQ(saved.size(), QSize(kPictureWidth, kPictureHeight)) << "the picture is never cropped or resized";
    // Six pixels are left out at each end, where the shape of the stroke's end matters, and the
    // colour gets a tolerance because the picture was encoded and decoded again.
    for (int x = start.x() + 6; x <= end.x() - 6; x += 10)
        EXPECT_TRUE(Near(saved.pixel(x, start.y()), kBrushColour, 40)) << "stroke at " << x;
    // The rows 40 pixels above and below run across nearly the whole picture, so a stroke that is
    // too thick, slanted or drawn at the wrong scale is caught. The two checks after the loop
    // close the box at the stroke's ends.
    for (int x = 20; x < kPictureWidth - 20; x += 20) {
        EXPECT_TRUE(Near(saved.pixel(x, start.y() - 40), kPictureColour, 24)) << "above the stroke at " << x;
        EXPECT_TRUE(Near(saved.pixel(x, start.y() + 40), kPictureColour, 24)) << "below the stroke at " << x;
    }
    EXPECT_TRUE(Near(saved.pixel(start.x() - 40, start.y()), kPictureColour, 24)) << "before the stroke's start";
    EXPECT_TRUE(Near(saved.pixel(end.x() + 40, end.y()), kPictureColour, 24)) << "after the stroke's end";
}

// The drag ends on the picture, so it also shows that a stroke does not begin when a pointer
// pressed in the margin moves onto the picture.
TEST_F(ImageEditorDialogTest, StrokeStartedOutsideThePictureLeavesNoMark)
{
    const ExpenseRecord record = storeReceipt();
    ImageEditorDialog& dialog = open(record);
    waitForPicture();
    const EditorRect display = dialog.canvas()->displayRect();
    // A wide picture in an upright window: margins above and below it.
    ASSERT_GT(display.top, 20);
    // Halfway down the margin; with the margin over 20 pixels high, the press stays at least ten
    // pixels away from both the window's edge and the picture.
    const QPoint inMargin(display.left + display.width() / 2, display.top / 2);
    drag(inMargin, onDisplay(0.5, 0.5), 1);
    tapKey("submitKey");
    waitForEnd();

    // The save must have succeeded first: an ended dialog leaves the old receipt in place, which
    // has no dark pixels either, and the count would prove nothing.
    ASSERT_EQ(dialog.result(), ImageEditorDialog::kSavedResult);
    EXPECT_EQ(CountDarkPixels(storedPicture(record.id)), 0);
}

TEST_F(ImageEditorDialogTest, ClearRemovesStrokesOutsideTheView)
{
    const ExpenseRecord record = storeReceipt();
    ImageEditorDialog& dialog = open(record);
    waitForPicture();
    drag(onDisplay(0.1, 0.1), onDisplay(0.3, 0.1));
    // One step halves the view around its centre, so its top moves down by about a quarter of the
    // picture's height, well past a stroke at one tenth.
    tapTool("zoomInTool");
    // The stroke, 60 picture pixels from the top, is now above the view.
    ASSERT_GT(dialog.canvas()->viewRect().top, 0.1 * kPictureHeight + 12);
    // Clearing happens while the stroke is out of sight. If only the visible part were wiped, the
    // stroke would come back in the saved picture.
    tapTool("clearTool");
    tapKey("submitKey");
    waitForEnd();

    ASSERT_EQ(dialog.result(), ImageEditorDialog::kSavedResult);
    EXPECT_EQ(CountDarkPixels(storedPicture(record.id)), 0);
}

TEST_F(ImageEditorDialogTest, CancelChangesNothingOnDisk)
{
    const ExpenseRecord record = storeReceipt();
    // Taken before the editor opens and compared byte by byte, so a changed header or a re-encoded
    // picture would show as well as a changed stroke.
    const QByteArray before = fileBytes(record.id);
    ImageEditorDialog& dialog = open(record);
    waitForPicture();
    drag(onDisplay(0.2, 0.5), onDisplay(0.8, 0.5));
    tapKey("cancelKey");
    waitForEnd();

    EXPECT_EQ(dialog.result(), ImageEditorDialog::kEndedResult);
    EXPECT_EQ(dialog.failure(), S_OK) << "Cancel is a rejection, not a failure";
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_EQ(fileBytes(record.id), before);
}

TEST_F(ImageEditorDialogTest, SubmitBeforeThePictureLoadedFailsAndKeepsTheReceipt)
{
    const ExpenseRecord record = storeReceipt();
    const QByteArray before = fileBytes(record.id);
    // The load waits at its gate, so Submit arrives while the dialog has no picture to save. Two
    // prompts follow: first that the image cannot be saved, without a title, then the text of
    // E_FAIL.
    ImageEditorDialog& dialog = openHeld(record);
    tapKey("submitKey");
    waitForEnd();

    EXPECT_EQ(dialog.result(), ImageEditorDialog::kEndedResult);
    EXPECT_EQ(dialog.failure(), E_FAIL);
    ASSERT_EQ(m_prompt.shown().size(), 2);
    EXPECT_EQ(m_prompt.shown()[0].text, QString::fromUtf16(kUnableToSaveImage));
    EXPECT_EQ(m_prompt.shown()[0].title, QString());
    EXPECT_EQ(m_prompt.shown()[1].text, ResultText(E_FAIL));
    EXPECT_EQ(m_prompt.shown()[1].title, QStringLiteral("Error"));
    // The gate must open even though the dialog has ended, because its destructor joins the worker
    // and would otherwise wait forever. Waiting for isLoaded() lets the late picture arrive before
    // the receipt is compared, so a write caused by it would be noticed.
    releaseLoad();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isLoaded(); }, 5000));
    EXPECT_EQ(fileBytes(record.id), before);
}

TEST_F(ImageEditorDialogTest, SaveOnAFullDiskShowsTheSystemTextAndKeepsTheReceipt)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    ScratchMount disk;
    // The mount comes before the receipt is stored, as mounting over the folder would hide a file
    // already in it. A non-empty answer is the reason why mounting did not work here, and the test
    // is skipped with it.
    const std::string refused = disk.mount(dataFolder(), 256);
    if (!refused.empty())
        GTEST_SKIP() << refused;
    const ExpenseRecord record = storeReceipt();
    const QByteArray before = fileBytes(record.id);
    // Filled only now, so that the receipt itself still found room and the save is what runs out
    // of space.
    ASSERT_TRUE(disk.fill());
    ImageEditorDialog& dialog = open(record);
    waitForPicture();
    drag(onDisplay(0.2, 0.5), onDisplay(0.8, 0.5));
    tapKey("submitKey");
    waitForEnd();

    EXPECT_EQ(dialog.result(), ImageEditorDialog::kEndedResult);
    // Which code a full disk yields is left open: any failure will do, provided that the single
    // prompt shows the text belonging to that same code.
    ASSERT_TRUE(FAILED(dialog.failure()));
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown()[0].text, ResultText(dialog.failure()));
    EXPECT_EQ(m_prompt.shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(fileBytes(record.id), before);
}

TEST_F(ImageEditorDialogTest, ReceiptThatDoesNotDecodeEndsWithTheSystemText)
{
    // Storing does not need a decodable picture, so the bad bytes first matter in the worker, and
    // the failure reaches the dialog through the end of the load.
    const ExpenseRecord record = storeReceipt(QByteArrayLiteral("not a picture at all"));
    const QByteArray before = fileBytes(record.id);
    // Held until the window is up, so that the failure meets an editor the user sees.
    ImageEditorDialog& dialog = openHeld(record);
    releaseLoad();
    waitForEnd();

    EXPECT_EQ(dialog.result(), ImageEditorDialog::kEndedResult);
    ASSERT_TRUE(FAILED(dialog.failure()));
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown()[0].text, ResultText(dialog.failure()));
    EXPECT_EQ(m_prompt.shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(fileBytes(record.id), before);
}

// The zoom cells act once and leave the selected tool alone, while Pan and Brush change both the
// toolbar's selection and the canvas's tool. Each expected view is built on the one before it, so
// a wrong step fails at its own check.
TEST_F(ImageEditorDialogTest, ToolbarZoomsAndPans)
{
    const ExpenseRecord record = storeReceipt();
    ImageEditorDialog& dialog = open(record);
    waitForPicture();
    ImageCanvas* canvas = dialog.canvas();
    const EditorRect whole { 0, 0, kPictureWidth - 1, kPictureHeight - 1 };
    ASSERT_EQ(canvas->viewRect(), whole);

    tapTool("zoomInTool");
    const EditorRect zoomed = ZoomIn(whole, canvas->width(), canvas->height());
    EXPECT_EQ(canvas->viewRect(), zoomed);
    EXPECT_EQ(dialog.toolbar()->selectedTool(), EditorTool::Brush5015) << "zooming keeps the tool";

    tapTool("panTool");
    EXPECT_EQ(dialog.toolbar()->selectedTool(), EditorTool::Pan216);
    EXPECT_EQ(canvas->tool(), ImageCanvas::Tool::Pan);
    const QPoint from = onDisplay(0.6, 0.5);
    drag(from, from + QPoint(-90, -30), 6);
    // The expected view applies the drag's total once to the view it started from. A canvas that
    // rounded and added up every small move would drift away from it.
    const EditorRect panned = PanView(zoomed, QPoint(-90, -30), canvas->width(), canvas->height(), kPictureWidth, kPictureHeight);
    EXPECT_EQ(canvas->viewRect(), panned);

    tapTool("zoomOutTool");
    EXPECT_EQ(canvas->viewRect(), ZoomOut(panned, kPictureWidth, kPictureHeight));
    EXPECT_EQ(dialog.toolbar()->selectedTool(), EditorTool::Pan216);

    tapTool("brushTool");
    EXPECT_EQ(dialog.toolbar()->selectedTool(), EditorTool::Brush5015);
    EXPECT_EQ(canvas->tool(), ImageCanvas::Tool::Brush);
}

// A screen reader finds the cells as buttons with their names, from the top down, and the
// soft keys by their object names.
TEST_F(ImageEditorDialogTest, ToolbarCellsAreNamedButtonsFromTheTop)
{
    const char* const names[] = { "Zoom in", "Zoom out", "Brush", "Clear", "Pan" };
    ImageEditorDialog& dialog = open(storeReceipt());
    QWidget* toolbar = dialog.findChild<QWidget*>(QStringLiteral("imageEditorToolbar"));
    ASSERT_NE(toolbar, nullptr);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(toolbar);
    ASSERT_NE(bar, nullptr);
    // Stops the test before child(index) could return null for a missing cell.
    ASSERT_EQ(bar->childCount(), 5);
    int top = -1;
    for (int index = 0; index < 5; ++index) {
        QAccessibleInterface* cell = bar->child(index);
        EXPECT_EQ(cell->role(), QAccessible::Button) << index;
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromLatin1(names[index]));
        // Each top must be greater than the last, which fixes the order from the top down;
        // starting at -1 lets a first cell at screen row 0 pass.
        EXPECT_GT(cell->rect().top(), top) << names[index];
        top = cell->rect().top();
    }
    EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("submitKey")), nullptr);
    EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("cancelKey")), nullptr);
    tapKey("cancelKey");
}

TEST_F(ImageEditorDialogTest, WheelAndKeysZoomOneStepEach)
{
    enum class Input { WheelUp, WheelDown, TwoHalfNotches, PinchOut, PinchIn, Plus, Equal, Minus };
    struct Case {
        const char* what;
        Input input;
        bool in;
    };
    const Case cases[] = {
        { "wheel up", Input::WheelUp, true },
        { "wheel down", Input::WheelDown, false },
        { "two half notches of a touchpad", Input::TwoHalfNotches, true },
        { "touchpad pinch to twice the size", Input::PinchOut, true },
        { "touchpad pinch to half the size", Input::PinchIn, false },
        { "+", Input::Plus, true },
        { "= (+ without shift)", Input::Equal, true },
        { "-", Input::Minus, false },
    };
    const ExpenseRecord record = storeReceipt();
    for (const Case& c : cases) {
        // Every input gets a new editor, so a half notch or an unfinished pinch from one case
        // cannot complete a step in the next.
        ImageEditorDialog& dialog = open(record);
        waitForPicture();
        ImageCanvas* canvas = dialog.canvas();
        // From a zoomed view, so that zooming out has somewhere to go.
        tapTool("zoomInTool");
        const EditorRect before = canvas->viewRect();
        const QPointF at = onDisplay(0.5, 0.5);
        auto wheel = [&](int delta) {
            // Only the angle delta is set; 120 units are one notch of an ordinary wheel, so two
            // events of 60 have to be added up to make a step. sendEvent returns after the event
            // was handled, and the view can be read at once.
            QWheelEvent event(
                at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas, &event);
        };
        // The value is the relative change of one event, so changes multiply: 0.3 makes 1.3, and
        // the following 2.0 / 1.3 − 1.0 = 0.54 brings the product to 2, where a step is due. A
        // single −0.5 gives one half, a step out.
        auto pinch = [&](qreal change) {
            QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                canvas->mapToGlobal(at), change, QPointF());
            QApplication::sendEvent(canvas, &event);
        };
        switch (c.input) {
        case Input::PinchOut:
            pinch(0.3);
            EXPECT_EQ(canvas->viewRect(), before) << "1.3 times is not yet a step";
            pinch(2.0 / 1.3 - 1.0);
            break;
        case Input::PinchIn:
            pinch(-0.5);
            break;
        case Input::WheelUp:
            wheel(120);
            break;
        case Input::WheelDown:
            wheel(-120);
            break;
        case Input::TwoHalfNotches:
            wheel(60);
            EXPECT_EQ(canvas->viewRect(), before) << "half a notch does nothing yet";
            wheel(60);
            break;
        // The keys go to the dialog, not to the canvas as the wheel and pinch events do.
        case Input::Plus:
            QTest::keyClick(&dialog, Qt::Key_Plus);
            break;
        case Input::Equal:
            QTest::keyClick(&dialog, Qt::Key_Equal);
            break;
        case Input::Minus:
            QTest::keyClick(&dialog, Qt::Key_Minus);
            break;
        }
        const EditorRect expected
            = c.in ? ZoomIn(before, canvas->width(), canvas->height()) : ZoomOut(before, kPictureWidth, kPictureHeight);
        EXPECT_EQ(canvas->viewRect(), expected) << c.what;
        tapKey("cancelKey");
    }
}

// A turn can be noticed in two ways, by the screen's signal or by the window becoming wider than
// high, and both must lead to the same question. Yes saves the strokes; No ends the dialog without
// a failure and leaves the file alone.
TEST_F(ImageEditorDialogTest, TurningTheWindowAsksAndSavesOrDiscards)
{
    struct Case {
        bool screenSignal;
        bool yes;
        int result;
        bool saved;
    };
    const Case cases[] = {
        { false, true, ImageEditorDialog::kSavedResult, true },
        { false, false, ImageEditorDialog::kEndedResult, false },
        { true, true, ImageEditorDialog::kSavedResult, true },
        { true, false, ImageEditorDialog::kEndedResult, false },
    };
    for (const Case& c : cases) {
        const ExpenseRecord record = storeReceipt();
        const QByteArray before = fileBytes(record.id);
        ImageEditorDialog& dialog = open(record);
        waitForPicture();
        drag(onDisplay(0.2, 0.5), onDisplay(0.8, 0.5));
        // Queued before the turn, because the question may already be asked while the signal or
        // the resize is being handled.
        m_prompt.queueAnswer(c.yes);
        if (c.screenSignal)
            emit dialog.screen()->orientationChanged(Qt::LandscapeOrientation);
        else
            dialog.resize(800, 480);
        waitForEnd();

        EXPECT_EQ(dialog.result(), c.result) << "answer " << c.yes << ", screen signal " << c.screenSignal;
        EXPECT_EQ(dialog.failure(), S_OK);
        ASSERT_FALSE(m_prompt.shown().isEmpty());
        // The newest prompt is the one of this case; earlier cases of the loop may have left
        // theirs in the list.
        const auto& question = m_prompt.shown().last();
        EXPECT_TRUE(question.question);
        EXPECT_EQ(question.text, QString::fromUtf16(kOrientationQuestion));
        EXPECT_EQ(question.title, QStringLiteral("Warning"));
        EXPECT_EQ(question.icon, PromptIcon::Error);
        const QImage shown = dialog.canvas()->grab().toImage();
        EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(0, 0, 0)) << "the turned editor shows black";
        EXPECT_EQ(fileBytes(record.id) != before, c.saved);
        // Changed bytes alone would not show that the stroke was kept, so the stored picture must
        // also contain dark pixels.
        if (c.saved) {
            EXPECT_GT(CountDarkPixels(storedPicture(record.id)), 0);
        }
    }
}

// Zoomed in, the brush is wider on the screen than the plain ten-pixel margin of the box a
// move repaints; what the screen shows must still hold the whole stroke.
TEST_F(ImageEditorDialogTest, BrushMoveRepaintsTheWholeStrokeWhenZoomedIn)
{
    const ExpenseRecord record = storeReceipt();
    ImageEditorDialog& dialog = open(record);
    waitForPicture();
    // Each step halves the view, so three of them show a picture pixel about eight times as large
    // as before.
    for (int step = 0; step < 3; ++step)
        tapTool("zoomInTool");
    ImageCanvas* canvas = dialog.canvas();
    // The display rect can lag behind the view after a zoom; the scale and the points taken from
    // it below would be wrong until both agree.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return canvas->displayRect() == ComputeDisplayRect({ 0, 0, canvas->width(), canvas->height() }, canvas->viewRect());
        },
        5000));
    const EditorRect view = canvas->viewRect();
    const double scale = static_cast<double>(canvas->displayRect().width()) / view.width();
    const int halfBrush = static_cast<int>(kBrushWidth / 2 * scale);
    // Requires a half brush of at least 14 screen pixels. A thinner one would fit into the
    // ten-pixel margin, and the test would pass whatever the repaint covers.
    ASSERT_GT(halfBrush - 3, 10);
    const QPoint from = onDisplay(0.4, 0.5);
    // The count is read before the drag, so the wait below ends only after a paint that came later
    // than this point.
    const int paints = canvas->picturePaints();
    drag(from, from + QPoint(30, 0), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->picturePaints() > paints; }, 5000));

    // The screen, as the paints of the move left it, against a fresh paint of the whole canvas,
    // over the stroke's box widened by the brush's half width.
    const QImage screen = dialog.screen()->grabWindow(dialog.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = whole.devicePixelRatio();
    if (screen.size() != dialog.size() * ratio)
        GTEST_SKIP() << "this platform's screen grab is not at the window's pixel ratio";
    const QRect box = QRect(from, from + QPoint(30, 0)).adjusted(-halfBrush - 2, -halfBrush - 2, halfBrush + 2, halfBrush + 2);
    int dark = 0;
    int stale = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb painted = whole.pixel((QPointF(x, y) * ratio).toPoint());
            dark += Near(painted, kBrushColour, 8) ? 1 : 0;
            // The screen image starts at the dialog's corner and the fresh one at the canvas's, so
            // the point is mapped to the dialog before both are scaled to device pixels.
            stale += screen.pixel((QPointF(canvas->mapTo(&dialog, QPoint(x, y))) * ratio).toPoint()) != painted ? 1 : 0;
        }
    }
    // The stroke covers about 30 × 2 × halfBrush pixels, and half of that must be dark: with a
    // half brush of 20, more than 600 of 1200. Without this check, two images lacking the stroke
    // would agree and pass.
    EXPECT_GT(dark, 30 * halfBrush) << "the stroke is there";
    EXPECT_EQ(stale, 0) << "pixels the move's repaint left out";
}

TEST_F(ImageEditorDialogTest, PlaceholderNamesTheLoadForAStoredReceiptOnly)
{
    struct Case {
        ImageEditorMode mode;
        bool text;
    };
    const Case cases[] = { { ImageEditorMode::StoredReceipt, true }, { ImageEditorMode::NewPicture, false } };
    const ExpenseRecord record = storeReceipt();
    for (const Case& c : cases) {
        // A promise can be fulfilled only once, so each case needs a new gate before its load
        // starts.
        m_gate = std::promise<void>();
        m_gateOpen = false;
        ImageEditorDialog& dialog = openHeld(record, c.mode);
        QWidget* canvas = dialog.canvas();
        // The middle of the canvas, clear of the toolbar.
        const QRect middle(canvas->width() / 4, canvas->height() / 3, canvas->width() / 2, canvas->height() / 3);
        const QImage shown = canvas->grab(middle).toImage().convertToFormat(QImage::Format_RGB32);
        int black = 0;
        int white = 0;
        int desktop = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                black += pixel == qRgb(0, 0, 0);
                white += pixel == qRgb(255, 255, 255);
                desktop += pixel == kDesktopColour;
            }
        }
        EXPECT_GT(desktop, 0);
        // Text counts as present only when pure black and pure white both occur; without it, at
        // least one of them must be missing from the middle of the canvas.
        EXPECT_EQ(black > 0 && white > 0, c.text) << static_cast<int>(c.mode);
        releaseLoad();
        // Lets the worker get past its gate and deliver the picture before the next case replaces
        // that gate.
        waitForPicture();
        tapKey("cancelKey");
    }
}

TEST_F(ImageEditorDialogTest, MarginsAndEdgeLinesFrameThePicture)
{
    const ExpenseRecord record = storeReceipt();
    ImageEditorDialog& dialog = open(record);
    waitForPicture();
    const EditorRect display = dialog.canvas()->displayRect();
    const QImage shown = dialog.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // In the canvas's own coordinates, whatever the screen's pixel ratio.
    auto at = [&](int x, int y) { return shown.pixel((QPointF(x, y) * shown.devicePixelRatio()).toPoint()); };
    const int x = display.left + display.width() / 2;
    EXPECT_EQ(at(x, display.top / 2), qRgb(96, 96, 96)) << "margin above";
    EXPECT_EQ(at(x, (display.bottom + dialog.canvas()->height()) / 2), qRgb(96, 96, 96)) << "margin below";
    // The lines lie just outside the picture, whose last row is bottom − 1: a display from 200 to
    // 559 has its lines at rows 199 and 559.
    EXPECT_EQ(at(x, display.top - 1), qRgb(0, 0, 0)) << "line above";
    EXPECT_EQ(at(x, display.bottom), qRgb(0, 0, 0)) << "line below";
    EXPECT_TRUE(Near(at(x, display.top + display.height() / 2), kPictureColour, 8)) << "the picture";
}

} // namespace
} // namespace fdx::test
