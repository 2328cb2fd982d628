/*
 * Computes what part of a picture an editor shows and where it appears on screen. The functions
 * keep no state: each takes rectangles and returns a new one or a point. ComputeDisplayRect places
 * the view in the client area, and ClientToPicture needs that display rectangle together with the
 * same view to map a pointer position back. ZoomIn, ZoomOut and PanView each produce the next
 * view, after which the display rectangle has to be computed again.
 */
#include "images/gui/EditorGeometry.h"

#include <algorithm>

namespace fdx {

namespace {

// The arithmetic runs in single precision and truncates toward zero at fixed steps, so that
// the same taps and drags land on the same view everywhere.
int Truncate(float value)
{
    return static_cast<int>(value);
}

// Keeps a span of the given length on the picture: a start below 0 moves to 0; an end past
// the limit ends two pixels before it, the start following.
void KeepOnPicture(int& start, int& end, int length, int limit)
{
    if (start < 0) {
        start = 0;
        end = length;
    }
    // With a limit of 1000, a span of 400 from 650 to 1050 becomes 598 to 998; one that ends
    // exactly at 1000 stays.
    if (end > limit) {
        end = limit - 2;
        start = end - length;
    }
}

} // namespace

// The client must start at (0, 0), because its right and bottom also serve as its width and
// height.
EditorRect ComputeDisplayRect(const EditorRect& client, const EditorRect& view)
{
    const float viewRatio = static_cast<float>(view.width()) / static_cast<float>(view.height());
    const float clientRatio = static_cast<float>(client.width()) / static_cast<float>(client.height());
    if (viewRatio == clientRatio)
        return client;
    if (viewRatio > clientRatio) {
        // A wider view fills the width: 400 × 200 in an 800 × 600 client becomes 400 high with 100
        // free above and below.
        const int height
            = Truncate(static_cast<float>(client.right) * static_cast<float>(view.height()) / static_cast<float>(view.width()));
        const int top = (client.height() - height) >> 1;
        return { 0, top, client.right, top + height };
    }
    const int width = Truncate(static_cast<float>(client.bottom) * viewRatio);
    const int left = (client.width() - width) >> 1;
    return { left, 0, left + width, client.bottom };
}

std::optional<QPoint> ClientToPicture(QPoint client, const EditorRect& display, const EditorRect& view)
{
    // An empty display is ruled out first, as its sides are divisors below.
    if (display.width() <= 0 || display.height() <= 0 || client.x() < display.left || client.x() > display.right
        || client.y() < display.top || client.y() > display.bottom)
        return std::nullopt;
    const float across = static_cast<float>(client.x() - display.left) / static_cast<float>(display.width());
    const float down = static_cast<float>(client.y() - display.top) / static_cast<float>(display.height());
    // A point on the display's right edge gives a fraction of 1 and so view.right itself, which is
    // still a picture coordinate.
    return QPoint(view.left + Truncate(across * static_cast<float>(view.width())),
        view.top + Truncate(down * static_cast<float>(view.height())));
}

EditorRect ZoomIn(const EditorRect& view, int clientWidth, int clientHeight)
{
    const int width = view.width();
    const int height = view.height();
    if (width < kZoomInStop || height < kZoomInStop)
        return view;
    const int centreX = view.left + width / 2;
    const int centreY = view.top + height / 2;
    // Half the width the client's ratio asks for at this height. A 200 × 400 view in an 800 × 600
    // client gets 266 instead of 100, so the next view is 266 × 200.
    const int clientHalfWidth
        = Truncate(static_cast<float>(clientWidth) / static_cast<float>(clientHeight) * static_cast<float>(height / 2));
    const float halfWidth = static_cast<float>(std::max(width / 2, clientHalfWidth)) * 0.5f;
    const float halfHeight = static_cast<float>(height / 2) * 0.5f;
    return { Truncate(static_cast<float>(centreX) - halfWidth), Truncate(static_cast<float>(centreY) - halfHeight),
        Truncate(static_cast<float>(centreX) + halfWidth), Truncate(static_cast<float>(centreY) + halfHeight) };
}

EditorRect ZoomOut(const EditorRect& view, int pictureWidth, int pictureHeight)
{
    float centreX = static_cast<float>(view.left + view.width() / 2);
    float centreY = static_cast<float>(view.top + view.height() / 2);
    int width = view.width() * 2;
    int height = view.height() * 2;
    // One side too long is enough to take both from the picture, so the view never exceeds it in
    // either direction.
    if (width > pictureWidth || height > pictureHeight) {
        width = pictureWidth;
        height = pictureHeight;
    }
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    // The centre moves, not the size: in a picture 1000 wide, a view from 600 to 900 doubles to
    // 600 around 750, would end at 1050, and is recentred on 700.
    if (centreX + halfWidth > static_cast<float>(pictureWidth))
        centreX = static_cast<float>(pictureWidth) - halfWidth;
    if (centreX - halfWidth < 0.0f)
        centreX = halfWidth;
    if (centreY + halfHeight > static_cast<float>(pictureHeight))
        centreY = static_cast<float>(pictureHeight) - halfHeight;
    if (centreY - halfHeight < 0.0f)
        centreY = halfHeight;
    // Right and bottom are coordinates, so they stop at the last pixel: the example above ends as
    // 400 to 999.
    return { Truncate(centreX - halfWidth), Truncate(centreY - halfHeight),
        std::min(Truncate(centreX + halfWidth), pictureWidth - 1), std::min(Truncate(centreY + halfHeight), pictureHeight - 1) };
}

EditorRect PanView(
    const EditorRect& startView, QPoint dragTotal, int clientWidth, int clientHeight, int pictureWidth, int pictureHeight)
{
    // Scaling the whole drag from its starting view keeps truncation from adding up. At half
    // scale, single steps of one pixel would each truncate to 0, while a total of 100 moves the
    // view by 50.
    const int offsetX
        = Truncate(static_cast<float>(dragTotal.x()) * (static_cast<float>(startView.width()) / static_cast<float>(clientWidth)));
    const int offsetY = Truncate(
        static_cast<float>(dragTotal.y()) * (static_cast<float>(startView.height()) / static_cast<float>(clientHeight)));
    EditorRect view { startView.left - offsetX, startView.top - offsetY, startView.right - offsetX, startView.bottom - offsetY };
    KeepOnPicture(view.left, view.right, startView.width(), pictureWidth);
    KeepOnPicture(view.top, view.bottom, startView.height(), pictureHeight);
    return view;
}

} // namespace fdx
