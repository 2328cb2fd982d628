#pragma once

#include "core/ExpenseRecord.h"
#include "images/gui/EditorLayers.h"
#include "images/gui/ImageEditor.h"
#include "platform/HResult.h"

#include <QDialog>

#include <functional>
#include <thread>

namespace fdx {

class EditorToolbar;
class ImageCanvas;
class SoftKeyBar;
enum class EditorTool;

// The full-window "Image Editor" on the receipt of one record file: the picture loads on a
// worker thread behind a placeholder; the toolbar zooms, pans, paints and clears; Submit
// burns the strokes into the picture and stores it behind the record's header. It ends with
// kSavedResult after a save, and with kEndedResult after Cancel, No at the orientation
// question, or a failure, which failure() then names. Escape and close requests are ignored:
// only the soft keys end it, so strokes are never lost to a stray key.
class ImageEditorDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSavedResult = 1;
    static constexpr int kEndedResult = -1;

    // Reads and decodes the picture on the worker thread; tests hand in one that waits.
    using PictureLoader = std::function<HRESULT(const ExpenseId&, LoadedPicture&)>;

    ImageEditorDialog(
        ImageEditorMode mode, const ExpenseRecord& record, QWidget* parent, PictureLoader loader = LoadReceiptPicture);
    // Waits for a running load.
    ~ImageEditorDialog() override;

    // S_OK unless the dialog ended by a failure: the load's, the placeholder's or the save's.
    HRESULT failure() const { return m_failure; }
    bool isLoaded() const { return m_layers.loaded; }

    ImageCanvas* canvas() const { return m_canvas; }
    EditorToolbar* toolbar() const { return m_toolbar; }

    void submit();
    void cancel();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startLoad();
    void loaded(HRESULT hr);
    void toolTapped(EditorTool tool);
    void screenTurned();
    void askAboutOrientation();
    [[nodiscard]] HRESULT save();
    void fail(HRESULT hr);
    void end(int result);

    ImageEditorMode m_mode;
    ExpenseRecord m_record;
    PictureLoader m_loader;
    EditorLayers m_layers;
    ImageCanvas* m_canvas;
    EditorToolbar* m_toolbar;
    SoftKeyBar* m_keys;
    HRESULT m_failure = S_OK;
    bool m_started = false;
    bool m_portrait = true;
    bool m_orientationChanged = false;
    bool m_ended = false;
    // Joined by the destructor, before any layer it fills goes.
    std::thread m_worker;
};

} // namespace fdx
