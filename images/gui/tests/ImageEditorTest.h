#pragma once

#include "images/gui/ImageEditorDialog.h"

#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <future>
#include <memory>

namespace fdx::test {

// The flat colour of the receipt the editor tests open, far from the brush's.
inline constexpr QRgb kPictureColour = 0xffc8dcf0;
inline constexpr int kPictureWidth = 800;
inline constexpr int kPictureHeight = 600;

// The image editor on a record stored in a temporary data folder, shown and active in a
// 480 × 800 window; every message goes to a RecordingPrompt.
class ImageEditorTest : public TempEnvironment {
protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // A record file holding `receipt` (by default the flat kPictureWidth × kPictureHeight picture).
    ExpenseRecord storeReceipt(const QByteArray& receipt = FlatPictureJpeg());
    QByteArray fileBytes(const ExpenseId& id);
    // The receipt of the record file, decoded.
    QImage storedPicture(const ExpenseId& id);

    ImageEditorDialog& open(const ExpenseRecord& record, ImageEditorMode mode = ImageEditorMode::StoredReceipt,
        ImageEditorDialog::PictureLoader loader = LoadReceiptPicture);
    // Opens the editor with a load that waits until releaseLoad().
    ImageEditorDialog& openHeld(const ExpenseRecord& record, ImageEditorMode mode = ImageEditorMode::StoredReceipt);
    void releaseLoad();
    // Waits until the picture has loaded and been painted.
    void waitForPicture();
    // Waits until the editor has ended.
    void waitForEnd();

    void tapTool(const char* objectName);
    void tapKey(const char* objectName);
    // A drag on the canvas from `from` to `to` in `steps` moves, as a finger draws it.
    void drag(QPoint from, QPoint to, int steps = 8);
    // The client point of the display at the fractions (0 to 1) of its width and height.
    QPoint onDisplay(double across, double down) const;

    static QByteArray FlatPictureJpeg();

    RecordingPrompt m_prompt;
    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<ImageEditorDialog> m_dialog;
    std::promise<void> m_gate;
    bool m_gateOpen = false;
};

// Pixels of the picture, within its one-pixel white frame, whose every channel is at most
// `level`: the painted-over ones.
int CountDarkPixels(const QImage& picture, int level = 120);
// Every channel within `tolerance` of the expected colour.
bool Near(QRgb actual, QRgb expected, int tolerance);

} // namespace fdx::test
