/*
 * Checks how long the splash stays up, where it stands and how its edge is painted. A splash is
 * shown by start() and told by finish() that the main window is made; it closes once its minimum
 * time is also over, or by itself if finish() never comes. The timing test serves events while it
 * waits, because the splash can only close through them. The painting test needs no start(), since
 * grab() draws a widget that was never shown.
 */
#include "app/SplashScreen.h"

#include "app/tests/StartupTestHelpers.h"
#include "tests/fixtures/TestApplication.h"
#include "widgets/PictureColours.h"
#include "widgets/ProgramPictures.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

namespace fdx {
namespace {

class StartupSplashTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureTestApplication(); }
};

TEST_F(StartupSplashTest, ClosesAfterItsMinimumOnceTheWindowIsMadeOrOnItsOwn)
{
    struct Case {
        const char* name;
        SplashTimings timings;
        // When the main window is made; -1 for never.
        int finishAfterMs;
        // The earliest the splash may close.
        int closesNoEarlierThanMs;
    };
    // Without a window the two times add up: 20 + 100 = 120 ms. With finish() at 0 the minimum of
    // 300 decides. With finish() at 100 the minimum of 20 is long over, so the splash closes at
    // 100.
    const Case cases[] = {
        { "window never made", { 20, 100 }, -1, 120 },
        { "window made at once", { 300, 30000 }, 0, 300 },
        { "window made after the minimum", { 20, 30000 }, 100, 100 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashScreen splash(c.timings);
        QElapsedTimer clock;
        // The clock starts before the splash, so its reading is never shorter than the time the
        // splash has been up.
        clock.start();
        splash.start();
        ASSERT_TRUE(splash.isVisible());
        if (c.finishAfterMs >= 0) {
            test::ProcessEventsUntil([&] { return clock.elapsed() >= c.finishAfterMs; });
            // With finish() at 0 and a minimum of 300 the splash is still visible. At 100 with a
            // minimum of 20 it must be hidden as soon as finish() returns, with no events in
            // between.
            splash.finish();
            // Past its minimum it goes with the window; before it, it stays.
            EXPECT_EQ(splash.isVisible(), c.finishAfterMs < c.timings.minimumMs);
        }
        // Far inside the 30 s a splash may wait when the window was made.
        ASSERT_TRUE(test::ProcessEventsUntil([&] { return !splash.isVisible(); }, 10000));
        // Only the lower bound is exact, because a busy machine may close the splash late.
        EXPECT_GE(clock.elapsed(), c.closesNoEarlierThanMs);
    }
}

TEST_F(StartupSplashTest, StandsFramelessOnTopInTheMiddleOfThePrimaryScreen)
{
    SplashScreen splash;
    splash.start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(splash.size(), NaturalSize(ProgramPicture::Splash153));
    // QRect::center() rounds to whole pixels, so a centred splash may be one pixel off.
    EXPECT_LE(std::abs(splash.geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(splash.geometry().center().y() - area.center().y()), 1);
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // With this attribute set, closing the splash could count as closing the last window and make
    // Qt quit the application.
    EXPECT_FALSE(splash.testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(StartupSplashTest, PaintsThePictureInARaisedEdgeWithTheDarkLineOnTopAndLeft)
{
    SplashScreen splash;
    const QImage image = splash.grab().toImage();
    const int w = image.width();
    const int h = image.height();
    const QPalette palette = splash.palette();
    auto at = [&](int x, int y) { return image.pixel(x, y); };
    // QColor::rgb() has full alpha, so a transparent pixel would fail these comparisons too.
    EXPECT_EQ(at(0, h / 2), QColor(Qt::black).rgb());
    EXPECT_EQ(at(w / 2, 0), QColor(Qt::black).rgb());
    // The bottom left corner is black as well, so the left line runs the full height and the
    // bottom edge does not cut it off.
    EXPECT_EQ(at(0, h - 1), QColor(Qt::black).rgb());
    EXPECT_EQ(at(1, h / 2), palette.midlight().color().rgb());
    // The right side has two lines, shadow outermost and dark just inside it. The bottom is
    // checked one pixel in, where the dark line runs.
    EXPECT_EQ(at(w - 1, h / 2), palette.shadow().color().rgb());
    EXPECT_EQ(at(w - 2, h / 2), palette.dark().color().rgb());
    EXPECT_EQ(at(w / 2, h - 2), palette.dark().color().rgb());
    // Inside the mark's square, left of the receipt.
    EXPECT_EQ(at(36, 88), kInk.rgb());
}

} // namespace
} // namespace fdx
