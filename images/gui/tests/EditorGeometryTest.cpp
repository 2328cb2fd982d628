/*
 * Checks the editor's view arithmetic with tables of worked numbers: where a view is displayed in
 * the client area, which picture point lies under a client point, and how zooming and panning move
 * the view. The functions take and return plain values, so no window is needed. The results feed
 * each other as in the editor: the view from the first zoom step is the one later mapped, zoomed
 * again and panned.
 */
#include "images/gui/EditorGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace fdx {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditorRect; moved into the unnamed namespace below, failures would no longer print the four
// edges.
void PrintTo(const EditorRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace {

// A 1600 × 1200 picture in a 480 × 760 client area, the editor of a phone held upright.
constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 1200;
constexpr int kClientWidth = 480;
constexpr int kClientHeight = 760;
// Right and bottom name the last column and row, while the sums below take a size as right minus
// left: 1599 and 1199 here.
constexpr EditorRect kWholePicture { 0, 0, kPictureWidth - 1, kPictureHeight - 1 };

TEST(DisplayRectTest, KeepsTheViewRatioCentredInTheClient)
{
    struct Case {
        const char* what;
        EditorRect client;
        EditorRect view;
        EditorRect display;
    };
    // The third view is upright, yet its ratio 1199 / 1599 = 0.75 still exceeds the client's 480 /
    // 760 = 0.63, so width limits it: height 640, top (760 − 640) / 2 = 60.
    const Case cases[] = {
        { "one ratio: the whole client", { 0, 0, 400, 300 }, { 0, 0, 800, 600 }, { 0, 0, 400, 300 } },
        // 480 × 1199 / 1599 = 359.92, (760 − 359) / 2 = 200.5
        { "wider view: full width", { 0, 0, 480, 760 }, kWholePicture, { 0, 200, 480, 559 } },
        // 480 × 1599 / 1199 = 640.13
        { "taller view, still wider than the client", { 0, 0, 480, 760 }, { 0, 0, 1199, 1599 }, { 0, 60, 480, 700 } },
        // 400 × 1599 / 1199 = 533.44, (800 − 533) / 2 = 133.5
        { "narrower view: full height", { 0, 0, 800, 400 }, kWholePicture, { 133, 0, 666, 400 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeDisplayRect(c.client, c.view), c.display) << c.what;
}

TEST(ClientToPictureTest, MapsPointsOnTheDisplayEdgesIncluded)
{
    struct Case {
        QPoint client;
        EditorRect view;
        std::optional<QPoint> picture;
    };
    constexpr EditorRect kDisplay { 0, 200, 480, 559 };
    // The view's origin is added before the fraction is dropped: 399 + 199.75 gives 598 and 299 +
    // 150.2 gives 449.
    constexpr EditorRect kZoomed { 399, 299, 1198, 898 };
    const Case cases[] = {
        { { 0, 200 }, kWholePicture, QPoint(0, 0) },
        { { 480, 559 }, kWholePicture, QPoint(1599, 1199) },
        // 0.5 × 1599 = 799.5, 180 / 359 × 1199 = 601.2
        { { 240, 380 }, kWholePicture, QPoint(799, 601) },
        { { 480, 559 }, kZoomed, QPoint(1198, 898) },
        // 0.25 × 799 = 199.75, 90 / 359 × 599 = 150.2
        { { 120, 290 }, kZoomed, QPoint(598, 449) },
        { { 240, 199 }, kWholePicture, std::nullopt },
        { { 240, 560 }, kWholePicture, std::nullopt },
        { { -1, 300 }, kWholePicture, std::nullopt },
        { { 481, 300 }, kWholePicture, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientToPicture(c.client, kDisplay, c.view), c.picture) << c.client.x() << ", " << c.client.y();
    // The point lies on this display, so the edge test alone would let it through to a division by
    // zero.
    EXPECT_EQ(ClientToPicture({ 0, 0 }, { 0, 0, 0, 0 }, kWholePicture), std::nullopt) << "a display squeezed to nothing";
}

TEST(ZoomTest, ZoomInHalvesTheViewUntilTheStop)
{
    struct Case {
        const char* what;
        EditorRect view;
        int clientWidth;
        int clientHeight;
        EditorRect zoomed;
    };
    // The stop is tested before halving: a side of 120 still goes down to 60, while 119 on either
    // side leaves the view as it was. The last case shows that zooming in does not keep the view
    // on the picture: 599 − 799 = −200.
    const Case cases[] = {
        // centre (799, 599); max(799, trunc(480 / 760 × 599) = 378) × 0.5 = 399.5; 599 × 0.5 = 299.5
        { "whole picture", kWholePicture, kClientWidth, kClientHeight, { 399, 299, 1198, 898 } },
        { "second step", { 399, 299, 1198, 898 }, kClientWidth, kClientHeight, { 598, 448, 997, 747 } },
        { "exactly at the stop still zooms", { 0, 0, 120, 120 }, kClientWidth, kClientHeight, { 30, 30, 90, 90 } },
        { "narrower than the stop", { 0, 0, 119, 500 }, kClientWidth, kClientHeight, { 0, 0, 119, 500 } },
        { "lower than the stop", { 0, 0, 500, 119 }, kClientWidth, kClientHeight, { 0, 0, 500, 119 } },
        // A wide client widens an upright view to its own ratio: max(599, trunc(2 × 799)) × 0.5 = 799.
        { "upright picture, wide client", { 0, 0, 1199, 1599 }, 800, 400, { -200, 399, 1398, 1198 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomIn(c.view, c.clientWidth, c.clientHeight), c.zoomed) << c.what;
}

TEST(ZoomTest, ZoomOutDoublesTheViewOnThePicture)
{
    struct Case {
        const char* what;
        EditorRect view;
        int pictureWidth;
        int pictureHeight;
        EditorRect zoomed;
    };
    // One side that does not fit is enough for the whole picture: in the last case twice the
    // height, 198, fits into 200, but twice the width, 398, exceeds 300.
    const Case cases[] = {
        { "one step out", { 598, 448, 997, 747 }, kPictureWidth, kPictureHeight, { 398, 298, 1196, 896 } },
        // centre 798 − 799 < 0 moves to 799; 1598 fits the picture
        { "moved off the left and top edges", { 399, 299, 1198, 898 }, kPictureWidth, kPictureHeight, { 0, 0, 1598, 1198 } },
        { "twice would not fit: the whole picture", { 0, 0, 1598, 1198 }, kPictureWidth, kPictureHeight, kWholePicture },
        // centre 1499 + 199 > 1600 moves to 1401; right limited to W − 1
        { "moved off the right and bottom edges", { 1400, 1000, 1599, 1199 }, kPictureWidth, kPictureHeight,
            { 1202, 802, 1599, 1199 } },
        { "picture smaller than twice the view", { 50, 50, 249, 149 }, 300, 200, { 0, 0, 299, 199 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomOut(c.view, c.pictureWidth, c.pictureHeight), c.zoomed) << c.what;
}

TEST(PanViewTest, MovesAgainstThePointerAndStopsAtTheEdges)
{
    struct Case {
        const char* what;
        QPoint dragTotal;
        EditorRect view;
    };
    // Panning keeps the size of 799 × 599 and starts from this view with the whole drag: 399 +
    // 166.46 = 565.46 gives left 565, and right follows at 565 + 799 = 1364.
    constexpr EditorRect kStart { 399, 299, 1198, 898 };
    const Case cases[] = {
        { "no movement", { 0, 0 }, kStart },
        // −100 × 799 / 480 = −166.46
        { "left by 100", { -100, 0 }, { 565, 299, 1364, 898 } },
        // right 1863 > 1600 becomes 1600 − 2
        { "past the right edge", { -400, 0 }, { 799, 299, 1598, 898 } },
        { "past the left and top edges", { 400, 400 }, { 0, 0, 799, 599 } },
        // −500 × 599 / 760 = −394.08; bottom 1292 > 1200 becomes 1200 − 2
        { "past the bottom edge", { 0, -500 }, { 399, 599, 1198, 1198 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanView(kStart, c.dragTotal, kClientWidth, kClientHeight, kPictureWidth, kPictureHeight), c.view) << c.what;
}

} // namespace
} // namespace fdx
