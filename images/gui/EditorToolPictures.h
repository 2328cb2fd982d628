#pragma once

#include <QPixmap>
#include <QSize>

namespace fdx {

// The five cells of the editor's toolbar, from the top, each named after the resource
// number of the picture it stands for.
enum class EditorTool { ZoomIn214 = 0, ZoomOut5014 = 1, Brush5015 = 2, Clear5016 = 3, Pan216 = 4 };

inline constexpr int kEditorToolCount = 5;

// The tool's picture for size (device-independent pixels) at the given device pixel ratio,
// drawn at the screen's own resolution so it stays sharp at 2×; opaque, on the cell's
// light ground.
QPixmap DrawEditorToolPicture(EditorTool tool, QSize size, qreal devicePixelRatio = 1.0);

} // namespace fdx
