#pragma once

#include "core/ExpenseRecord.h"
#include "images/gui/EditorGeometry.h"
#include "images/gui/ImageEditor.h"
#include "platform/HResult.h"

#include <QImage>

#include <atomic>
#include <mutex>

namespace fdx {

// The layers the editor shows, shared by the user-interface thread and the loader. `lock`
// guards the picture, its size and the view: the loader takes it to put the loaded picture
// in place, the canvas for each paint and each change of the view. The markup layer is
// touched only once `loaded` is set, after which the loader touches nothing here.
struct EditorLayers {
    std::mutex lock;
    // The picture at full size, or the placeholder while it loads.
    QImage imageLayer;
    // The strokes, W × H, white where nothing is painted: white counts as transparent. The
    // brush paints one grey, so one byte a pixel holds it: a quarter of the picture's room.
    QImage markupLayer;
    int pictureWidth = 0;
    int pictureHeight = 0;
    EditorRect viewRect;
    std::atomic<bool> loaded { false };
};

// What a load makes, before it takes the place of the placeholder.
struct LoadedPicture {
    QImage image;
    QImage markup;
};

// The colour of a painted-over pixel and the width of the brush, in picture pixels.
inline constexpr QRgb kBrushColour = 0xff323232;
inline constexpr int kBrushWidth = 12;
inline constexpr QImage::Format kMarkupFormat = QImage::Format_Grayscale8;
inline constexpr uchar kTransparentMarkup = 0xff;

// Under the lock: a placeholder one pixel larger than the client area each way, filled with
// the desktop colour, with "(Image Loading)" on it for a stored receipt; the view its whole
// client-sized part.
[[nodiscard]] HRESULT BuildPlaceholder(EditorLayers& layers, int clientWidth, int clientHeight, ImageEditorMode mode);

// Reads the receipt of the record file of `id` and makes its layers: the decoded picture and
// a white markup layer of its size. Runs on the loader thread and shares nothing. A 12-
// megapixel photo is accepted: the size limit is capture's, not the editor's.
[[nodiscard]] HRESULT LoadReceiptPicture(const ExpenseId& id, LoadedPicture& picture);

// Under the lock: the loaded picture replaces the placeholder, the view becomes the whole
// picture and the layers count as loaded.
void InstallPicture(EditorLayers& layers, LoadedPicture&& picture);

// Lays the strokes over the picture, white transparent; both must be of one size, the
// picture in kBitmapFormat and the strokes in kMarkupFormat.
[[nodiscard]] HRESULT BurnMarkup(QImage& image, const QImage& markup);

} // namespace fdx
