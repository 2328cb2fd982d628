/*
 * Runs one editing session: it shows a placeholder, loads the receipt on a worker thread, passes
 * tool taps and keys to the canvas, and ends by saving, cancelling or failing. The worker touches
 * only the layers and reports back through a queued call, so the widgets stay with the
 * user-interface thread. Submit, cancel and failure all finish through end(), and m_ended then
 * turns late arrivals, such as a load result or a queued question, into no-ops.
 */
#include "images/gui/ImageEditorDialog.h"

#include "core/RecordFile.h"
#include "images/ImageCodec.h"
#include "images/gui/EditorTexts.h"
#include "images/gui/EditorToolbar.h"
#include "images/gui/ImageCanvas.h"
#include "platform/MallocBlock.h"
#include "platform/ResultText.h"
#include "platform/UserPrompt.h"
#include "widgets/SoftKeyBar.h"
#include "widgets/SoftKeyCommands.h"

#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace fdx {

namespace {

// Without a parent the editor takes the size of a phone's screen.
constexpr QSize kUnparentedSize(480, 800);
// The toolbar's place on the picture.
constexpr QPoint kToolbarPosition(2, 2);

// A square counts as portrait.
bool IsPortrait(const QWidget& widget)
{
    return widget.height() >= widget.width();
}

} // namespace

ImageEditorDialog::ImageEditorDialog(ImageEditorMode mode, const ExpenseRecord& record, QWidget* parent, PictureLoader loader)
    : QDialog(parent)
    , m_mode(mode)
    , m_record(record)
    , m_loader(std::move(loader))
    , m_canvas(new ImageCanvas(m_layers, this))
    , m_toolbar(new EditorToolbar(m_canvas))
    , m_keys(new SoftKeyBar(this))
{
    setObjectName(QStringLiteral("imageEditor"));
    setWindowTitle(QString::fromUtf16(kImageEditorTitle));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_canvas, 1);
    layout->addWidget(m_keys);
    // The toolbar is a child of the canvas and in no layout, so it floats over the picture and
    // takes no room from it.
    m_toolbar->move(kToolbarPosition);
    // Must match the tool the canvas starts with, since neither tells the other.
    m_toolbar->setSelectedTool(EditorTool::Brush5015);

    m_keys->setLeftKey(tr("Cancel"), QStringLiteral("cancelKey"), kCancelCommand);
    m_keys->setRightKey(tr("Submit"), QStringLiteral("submitKey"), kSubmitCommand);
    connect(m_keys, &SoftKeyBar::leftPressed, this, &ImageEditorDialog::cancel);
    connect(m_keys, &SoftKeyBar::rightPressed, this, &ImageEditorDialog::submit);
    connect(m_toolbar, &EditorToolbar::tapped, this, &ImageEditorDialog::toolTapped);

    resize(parent ? parent->window()->size() : kUnparentedSize);
}

ImageEditorDialog::~ImageEditorDialog()
{
    // The worker uses this dialog and its layers, so both must outlive it; destroying a joinable
    // thread would also end the program. Closing during a load therefore waits for the load.
    if (m_worker.joinable())
        m_worker.join();
}

void ImageEditorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second show must not load again: assigning to a thread that is still joinable ends the
    // program.
    if (m_started)
        return;
    m_started = true;
    m_portrait = IsPortrait(*this);
    if (QScreen* shown = screen())
        connect(shown, &QScreen::orientationChanged, this, &ImageEditorDialog::screenTurned);
    startLoad();
}

void ImageEditorDialog::startLoad()
{
    const HRESULT hr = BuildPlaceholder(m_layers, m_canvas->width(), m_canvas->height(), m_mode);
    if (FAILED(hr)) {
        // Not from inside the show: the dialog's own loop must be running to end it.
        QMetaObject::invokeMethod(
            this, [this, hr] { fail(hr); }, Qt::QueuedConnection);
        return;
    }
    m_canvas->pictureChanged();
    // The id is copied into the thread, and the picture stays local until it is complete. If
    // loading fails, the placeholder remains.
    m_worker = std::thread([this, id = m_record.id] {
        LoadedPicture picture;
        const HRESULT loadResult = m_loader(id, picture);
        if (SUCCEEDED(loadResult))
            InstallPicture(m_layers, std::move(picture));
        QMetaObject::invokeMethod(
            this, [this, loadResult] { loaded(loadResult); }, Qt::QueuedConnection);
    });
}

// A failure that arrives after the user has cancelled shows no message, because fail() tests
// m_ended first.
void ImageEditorDialog::loaded(HRESULT hr)
{
    if (FAILED(hr))
        fail(hr);
    else if (!m_ended)
        m_canvas->pictureChanged();
}

void ImageEditorDialog::fail(HRESULT hr)
{
    if (m_ended)
        return;
    m_failure = hr;
    CurrentPrompt().showMessage(ResultText(hr), QString::fromUtf16(kErrorTitle), PromptIcon::Error);
    end(kEndedResult);
}

void ImageEditorDialog::end(int result)
{
    // Set before done(), so that anything closing the dialog sets off already finds it ended.
    m_ended = true;
    done(result);
}

void ImageEditorDialog::toolTapped(EditorTool tool)
{
    switch (tool) {
    case EditorTool::ZoomIn214:
        m_canvas->zoomIn();
        break;
    case EditorTool::ZoomOut5014:
        m_canvas->zoomOut();
        break;
    case EditorTool::Brush5015:
        m_canvas->setTool(ImageCanvas::Tool::Brush);
        // The canvas and the frame change together here; zoom and clear leave the selected tool as
        // it was.
        m_toolbar->setSelectedTool(tool);
        break;
    case EditorTool::Clear5016:
        m_canvas->clearStrokes();
        break;
    case EditorTool::Pan216:
        m_canvas->setTool(ImageCanvas::Tool::Pan);
        m_toolbar->setSelectedTool(tool);
        break;
    }
}

void ImageEditorDialog::submit()
{
    if (m_ended)
        return;
    const HRESULT hr = save();
    if (FAILED(hr)) {
        // Does not go through fail(), because save() has already shown its message and a second
        // one would follow.
        m_failure = hr;
        end(kEndedResult);
        return;
    }
    end(kSavedResult);
}

void ImageEditorDialog::cancel()
{
    if (!m_ended)
        end(kEndedResult);
}

void ImageEditorDialog::reject()
{
    // Escape and a close request end here, and nothing else: only the soft keys end the
    // editor.
}

// Burns the strokes into the picture, encodes it and writes the record. It takes no lock: once the
// layers count as loaded, the worker leaves them alone.
HRESULT ImageEditorDialog::save()
{
    UserPrompt& prompt = CurrentPrompt();
    // Before the picture has loaded there are no strokes to lay over it, and the placeholder
    // must never take the place of the stored receipt.
    if (!m_layers.loaded || FAILED(BurnMarkup(m_layers.imageLayer, m_layers.markupLayer))) {
        prompt.showMessage(QString::fromUtf16(kUnableToSaveImage), QString(), PromptIcon::Error);
        prompt.showMessage(ResultText(E_FAIL), QString::fromUtf16(kErrorTitle), PromptIcon::Error);
        return E_FAIL;
    }
    const int width = m_layers.pictureWidth;
    const int height = m_layers.pictureHeight;
    // The picture moves into the context and back, so it is never copied.
    DibContext context(std::move(m_layers.imageLayer));
    std::uint8_t* bytes = nullptr;
    std::uint32_t length = 0;
    HRESULT hr = EncodeContextToJpeg(context, width, height, bytes, length);
    // Holds the bytes until the record has been written, and frees them on failure as well.
    const MallocBlock jpeg(bytes);
    // Painting must end before the bitmap moves out of the context. The picture goes back even if
    // encoding failed, as the canvas has nothing to draw without it.
    context.painter().end();
    m_layers.imageLayer = std::move(context.bitmap());
    if (SUCCEEDED(hr))
        hr = WriteRecordWithImage(m_record, bytes, length);
    if (FAILED(hr))
        prompt.showMessage(ResultText(hr), QString::fromUtf16(kErrorTitle), PromptIcon::Error);
    return hr;
}

void ImageEditorDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards this is the plus key without Shift.
    case Qt::Key_Equal:
        m_canvas->zoomIn();
        return;
    case Qt::Key_Minus:
        m_canvas->zoomOut();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ImageEditorDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only a change of shape counts: 480 × 800 to 800 × 480 asks the question, 480 × 800 to 480 ×
    // 500 does not.
    if (m_started && IsPortrait(*this) != m_portrait)
        screenTurned();
}

void ImageEditorDialog::screenTurned()
{
    // One turn can arrive both as a resize and as the screen's signal; the flag lets the first
    // through, so the question is asked once.
    if (m_orientationChanged || m_ended)
        return;
    m_orientationChanged = true;
    m_canvas->setBlackedOut(true);
    // Asked once the resize or the screen's notice has been handled.
    QMetaObject::invokeMethod(this, &ImageEditorDialog::askAboutOrientation, Qt::QueuedConnection);
}

void ImageEditorDialog::askAboutOrientation()
{
    // A soft key may have ended the editor while this call was queued.
    if (m_ended)
        return;
    const bool save = CurrentPrompt().askYesNo(
        QString::fromUtf16(kOrientationQuestion), QString::fromUtf16(kWarningTitle), PromptIcon::Error);
    // Yes takes the same path as Submit, so before the picture has loaded it ends with the save
    // error.
    if (save)
        submit();
    else
        cancel();
}

} // namespace fdx
