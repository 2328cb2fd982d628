#pragma once

#include <QPoint>

#include <optional>

namespace fdx {

// A rectangle as the editor's arithmetic counts it: right and bottom are coordinates, not
// sizes, so (0, 0, W − 1, H − 1) is a whole W × H picture and (0, 0, width, height) a client
// area. Every rule below works on these four numbers, truncating where it says so.
struct EditorRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const EditorRect&, const EditorRect&) = default;
};

// Where the view is drawn in the client area: the whole client when the two have one ratio,
// otherwise the full width or the full height, centred, keeping the view's ratio.
EditorRect ComputeDisplayRect(const EditorRect& client, const EditorRect& view);

// The picture point under a client point, when the point lies on the display (its edges
// included).
std::optional<QPoint> ClientToPicture(QPoint client, const EditorRect& display, const EditorRect& view);

// Views narrower or lower than this are not zoomed into any further: the brush would cover
// the whole screen.
inline constexpr int kZoomInStop = 120;

// One step in around the view's centre, widened to the client's ratio; the view as it is
// once it is narrower or lower than kZoomInStop.
EditorRect ZoomIn(const EditorRect& view, int clientWidth, int clientHeight);

// One step out: twice the view, the whole picture once that would not fit, kept on the
// picture.
EditorRect ZoomOut(const EditorRect& view, int pictureWidth, int pictureHeight);

// The view a pan drag leads to: the view the drag began with, moved against the pointer's
// total movement scaled from the client to the view, and kept on the picture.
EditorRect PanView(
    const EditorRect& startView, QPoint dragTotal, int clientWidth, int clientHeight, int pictureWidth, int pictureHeight);

} // namespace fdx
